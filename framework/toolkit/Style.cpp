/*
 * Turns packed values or hex texts into colours; texts are parsed first and then take the numeric
 * path, so both share one cache.
 */
#include <string>
#include <unordered_map>

#include "engine/base/Log.h"
#include "framework/toolkit/Toolkit.h"

namespace Parvell::Util {
namespace {
// Never pruned: colours are few and reused for the whole run.
std::unordered_map<std::uint32_t, engine::Color> g_colorCache;
}  // namespace

engine::Color Toolkit::RGBAToColor(std::uint32_t argb) {
    if (auto it = g_colorCache.find(argb); it != g_colorCache.end()) return it->second;
    // The top byte comes first and alpha last: 0xFF800040 gives 1, 128/255, 0 and 64/255.
    auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; };
    const engine::Color color{channel(24), channel(16), channel(8), channel(0)};
    g_colorCache.emplace(argb, color);
    return color;
}

engine::Color Toolkit::RGBAToColor(std::string_view argb) {
    if (auto value = Number::ParseHexUInt32(argb)) return RGBAToColor(*value);
    // Failures are not cached, so a bad text warns on each call.
    engine::Log::Warning(std::string(argb) + " is not convert ");
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace Parvell::Util
