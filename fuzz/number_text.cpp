// Numbers, enumeration names, formatted counts, colours and versions are read from texts that
// come from data files, settings and the back end: every text must parse to a value or fail
// the documented way (empty, or the documented exception), never crash.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "framework/boost/OptionCategory.h"
#include "framework/data/Grade.h"
#include "framework/data/ItemType.h"
#include "framework/toolkit/Toolkit.h"
#include "fuzz/support/FuzzSupport.h"
#include "game/core/GameEnums.h"
#include "game/online/AuthManager.h"

namespace {

using namespace Parvell::Util;

constexpr NumberStyles kStyles[] = {NumberStyles::None, NumberStyles::Integer, NumberStyles::Float,
                                    NumberStyles::Float | NumberStyles::AllowThousands, NumberStyles::Any};

template <class T>
void Convert(const std::string& text) {
    try {
        Toolkit::ConvertValue<T>(text);
    } catch (const std::runtime_error&) {
        // every conversion failure is this one error, with the text in it
    }
}

template <class E>
void Enum(std::string_view text) {
    if (auto value = ParseEnum<E>(text)) EnumName(*value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    const std::string_view text = fuzzsupport::Text(data, size);
    const std::string owned(text);
    const NumberFormat other{',', '.', "EUR"};
    for (NumberStyles styles : kStyles) {
        for (const NumberFormat* format : {&NumberFormat::Invariant(), &other}) {
            Number::ParseDouble(text, styles, *format);
            Number::ParseFloat(text, styles, *format);
            Number::ParseInt64(text, styles, *format);
            Number::ParseInt32(text, styles, *format);
        }
    }
    Number::ParseHexUInt32(text);
    Toolkit::RGBAToColor(text);

    Convert<std::int32_t>(owned);
    Convert<std::int64_t>(owned);
    Convert<float>(owned);
    Convert<bool>(owned);
    Convert<engine::Vec2>(owned);
    Convert<Parvell::Core::Grade>(owned);

    Enum<Parvell::Core::Grade>(text);
    Enum<Parvell::Core::ItemType>(text);
    Enum<Parvell::Core::OptionCategory>(text);  // a flags enumeration: names joined by ","
    Enum<Parvell::Lumaro::Enum::CollectionMethod>(text);
    Enum<Parvell::Lumaro::Enum::PhotoOptionType>(text);

    try {
        const std::int64_t count = Toolkit::ParseFormattedString(text);
        Toolkit::FormatLongToString(count);
    } catch (const std::invalid_argument&) {
        // documented: no number, a bad number part, an unknown unit or out of range
    }
    // A version text against itself split in two, as the version check compares them.
    AuthManager::CompareVersions(text.substr(0, text.size() / 2), text.substr(text.size() / 2));
    return 0;
}
