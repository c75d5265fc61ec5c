#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "framework/toolkit/AssetBundle.h"
#include "framework/toolkit/Csv.h"
#include "framework/util/EnumTraits.h"
#include "framework/util/Number.h"
#include "framework/util/TypeName.h"

namespace Parvell::Util {

// The framework's static utility class; its members are spread over several source files.
class Toolkit {
public:
    Toolkit() = delete;

    // ---- keys (KeyMaker.cpp)
    // The process-wide key counter: 0 on the first call, one more on each further call.
    static int CreateKey();

    // ---- formatting (Formatter.cpp)
    static constexpr std::array<std::string_view, 7> Units{"", "k", "M", "B", "T", "Q", "Qi"};
    static constexpr std::array<std::int64_t, 7> Divisors{1,
                                                          1'000,
                                                          1'000'000,
                                                          1'000'000'000,
                                                          1'000'000'000'000,
                                                          1'000'000'000'000'000,
                                                          1'000'000'000'000'000'000};

    // Counts of 1,000 and more with a unit and at most two decimals ("1.5k", 999,999 -> "1000k");
    // smaller and negative counts as plain integers. Current culture's decimal separator.
    static std::string FormatLongToString(std::int64_t number);
    // Inverse of FormatLongToString ("2 M" -> 2000000). Throws std::invalid_argument on a
    // missing number, a bad number part, an unknown unit or a result outside 64 bits.
    static std::int64_t ParseFormattedString(std::string_view str);
    // Three-way comparison of two parsed texts (parse errors pass through).
    static int CompareFormattedStrings(std::string_view str1, std::string_view str2);
    // "hh:mm:ss".
    static std::string FormatSecToTime(float sec);
    // "mm:ss.hh" (hundredths; minutes do not wrap at 60).
    static std::string FormatSecToMilliTime(float sec);
    // value x 100, rounded to two decimals (ties to even), "0.##%".
    template <class T>
    static std::string ToPercentageString(T value) {
        return PercentageText(static_cast<double>(value));
    }

    // ---- colours (Style.cpp)
    // Bytes RRGGBBAA of the value, each / 255; each distinct value is converted once.
    static engine::Color RGBAToColor(std::uint32_t argb);
    // Hex digits (blanks around allowed, no prefix); an unparsable text is logged and gives
    // opaque white.
    static engine::Color RGBAToColor(std::string_view argb);
    // White, fully transparent.
    static engine::Color Alpha() { return {1.0f, 1.0f, 1.0f, 0.0f}; }
    // Opaque mid grey.
    static engine::Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // ---- math and validation (Math.cpp)
    // Sum of the first `count` terms of start, start + difference, ...
    static double ArithmeticProgression(double start, double difference, int count);
    // True when every flag of `right` is also set in `left`.
    template <class T>
        requires std::is_enum_v<T>
    static bool HasBit(T left, T right) {
        const auto l = static_cast<std::int32_t>(left);
        const auto r = static_cast<std::int32_t>(right);
        return static_cast<T>(l & r) == right;
    }

    // ---- value conversion (Convert.cpp)
    // Text to a typed value, invariant culture. Supported: enumerations with traits, Int32,
    // String, Single, Int64, Boolean and Vec2 ("x^y"). Any failure throws std::runtime_error
    // "Failed to parse value '<text>: <reason>".
    template <class T>
    static T ConvertValue(const std::string& valueStr) {
        try {
            return ConvertUnwrapped<T>(valueStr);
        } catch (const std::exception& e) {
            throw std::runtime_error("Failed to parse value '" + valueStr + ": " + e.what());
        }
    }

    // ---- CSV loading (CSVLoader.cpp)
    // Routines: nothing happens until they are run, and they report only through their
    // callbacks. A missing bundle, file or header ends them without a callback; a column key
    // shorter than two characters ends them with an error line and no callback. They give the
    // frame back after every 500 data rows.
    using CsvCallback = std::function<void(CsvTable)>;
    // Loads the process's one bundle from <streaming assets>/Android/<bundleName> (a folder);
    // when one is loaded already, calls onLoaded at once whatever the name.
    static engine::Routine LoadAssetBundle(std::string bundleName, std::function<void()> onLoaded);
    // "<fileName>.csv" from the loaded bundle.
    static engine::Routine LoadCSV(std::string fileName, CsvCallback callback);
    static engine::Routine LoadCSVFromBundle(std::string fileName, CsvCallback callback);
    // <application data>/Resources/CSV/<fileName>.csv.
    static engine::Routine LoadCSVFromResources(std::string fileName, CsvCallback callback);
    // The game's streaming-assets folder ("assets" by default).
    static void SetStreamingAssetsPath(std::filesystem::path path);
    static const std::filesystem::path& StreamingAssetsPath();
    static const AssetBundle* LoadedAssetBundle();
    static void UnloadAssetBundle();

    // ---- rates (Rate.cpp)
    // True when a float drawn in [min, max] is at most `rate`.
    static bool RateSimulation(float rate, float min = 0.0f, float max = 100.0f);
    // Draws r in [0, weightMax) and returns the first item after whose weight r is 0 or less;
    // T{} when the list runs out. Items are IProbability objects or pointers to them.
    template <class T>
    static T RateSimulation(int weightMax, const std::vector<T>& list) {
        int draw = engine::Random::Range(0, weightMax);
        for (const T& item : list) {
            draw -= WeightOf(item);
            if (draw <= 0) return item;
        }
        return T{};
    }
    // A uniform pick; std::out_of_range on an empty list.
    template <class T>
    static const T& EqualRateSimulation(const std::vector<T>& list) {
        return list.at(static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size()))));
    }

    // Messages of the conversion errors, shared with the CSV and container code.
    static std::string InvalidFormatMessage() { return "Input string was not in a correct format."; }

private:
    static std::string PercentageText(double value);
    static engine::Routine ParseCsvText(std::string text, CsvCallback callback);

    template <class T>
    static int WeightOf(const T& item) {
        if constexpr (requires { item->GetWeight(); }) return item->GetWeight();
        else return item.GetWeight();
    }

    template <class T>
    static T ConvertUnwrapped(const std::string& valueStr);
    static std::int32_t ConvertInt32(std::string_view s);
    static std::int64_t ConvertInt64(std::string_view s);
    static float ConvertFloat(std::string_view s);
    static bool ConvertBool(std::string_view s);
    static engine::Vec2 ConvertVec2(std::string_view s);
};

template <class T>
T Toolkit::ConvertUnwrapped(const std::string& valueStr) {
    if constexpr (std::is_enum_v<T> && TracedEnum<T>) {
        if (auto v = ParseEnum<T>(valueStr)) return *v;
        throw std::invalid_argument("Requested value '" + valueStr + "' was not found.");
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return ConvertInt32(valueStr);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return valueStr;
    } else if constexpr (std::is_same_v<T, float>) {
        return ConvertFloat(valueStr);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return ConvertInt64(valueStr);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ConvertBool(valueStr);
    } else if constexpr (std::is_same_v<T, engine::Vec2>) {
        return ConvertVec2(valueStr);
    } else {
        throw std::invalid_argument("Data type mismatch : type [ " + TypeName<T>() + " ] / value [ " + valueStr + " ]");
    }
}

}  // namespace Parvell::Util
