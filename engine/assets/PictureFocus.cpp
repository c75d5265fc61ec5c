/*
 * Finds a picture's focus rectangle in its sidecar file and remembers the answer, including
 * "none". PictureFocus looks in the map first, then resolves and reads the file and leaves parsing
 * and range checks to ReadPictureFocus. The map has no lock, so calls must not overlap between
 * threads.
 */
#include "engine/assets/PictureFocus.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// By assets folder and resource path, so a test that moves the folder reads anew.
std::map<std::pair<std::string, std::string>, std::optional<Rect>>& Known() {
    static std::map<std::pair<std::string, std::string>, std::optional<Rect>> known;
    return known;
}

}  // namespace

std::optional<Rect> ReadPictureFocus(std::string_view text, const std::string& source) {
    // Parsing does not throw: malformed text gives a discarded value, which is not an object, so
    // all four numbers come back as none and a single warning covers it.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    const auto number = [&](const char* key) -> std::optional<double> {
        if (!json.is_object() || !json.contains(key) || !json[key].is_number()) return std::nullopt;
        const double v = json[key].get<double>();
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    };
    const auto x = number("x"), y = number("y"), w = number("w"), h = number("h");
    // Lets rounded fractions through: x 0.3333334 with w 0.6666667 sums to 1.0000001 and passes,
    // while 1.01 is refused. The rectangle is not clamped, so it may reach past 1 by that much.
    constexpr double kSlack = 1e-6;
    if (!x || !y || !w || !h || *x < 0 || *y < 0 || *w <= 0 || *h <= 0 || *x + *w > 1 + kSlack || *y + *h > 1 + kSlack) {
        Log::Warning("picture focus " + source + " is not a part of its picture ({\"x\", \"y\", \"w\", \"h\"} in fractions); the picture is centred");
        return std::nullopt;
    }
    return Rect{static_cast<float>(*x), static_cast<float>(*y), static_cast<float>(*w), static_cast<float>(*h)};
}

std::optional<Rect> PictureFocus(std::string_view resourcePath) {
    auto key = std::make_pair(Resources::Root().string(), std::string(resourcePath));
    auto& known = Known();
    if (auto it = known.find(key); it != known.end()) return it->second;
    std::optional<Rect> focus;
    // The suffix follows the path exactly as given: "a" looks for "a.focus.json", "a.png" for
    // "a.png.focus.json".
    const std::string sidecar = std::string(resourcePath) + ".focus.json";
    if (auto file = Resources::Resolve(sidecar)) {
        if (auto text = Resources::ReadFile(*file)) focus = ReadPictureFocus(*text, sidecar);
    }
    // Stored even when there is no focus, so a missing or bad file costs one attempt and one
    // warning.
    known.emplace(std::move(key), focus);
    return focus;
}

void ForgetPictureFocus() { Known().clear(); }

}  // namespace engine
