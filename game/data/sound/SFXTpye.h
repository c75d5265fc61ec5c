#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace Parvell::Sound {

// The sound effects that the screens and the mini-game play.
enum class SFXTpye {
    ClickButtonShort = 0,
    ClickButtonLong = 1,
    Gacha = 2,
    GachaResult = 3,
    SelectAlbum = 4,
    OpenAlbum = 5,
    NormalTouch1 = 6,
    NormalTouch2 = 7,
    NormalTouch3 = 8,
    NormalTouch4 = 9,
    NormalTouch5 = 10,
    ImpactTouch1 = 11,
    ImpactTouch2 = 12,
    ImpactTouch3 = 13,
    ImpactTouch4 = 14,
    ImpactTouch5 = 15,
};

inline constexpr std::array<std::string_view, 16> kSFXTpyeNames = {
    "ClickButtonShort", "ClickButtonLong", "Gacha",        "GachaResult",  "SelectAlbum",  "OpenAlbum",
    "NormalTouch1",     "NormalTouch2",    "NormalTouch3", "NormalTouch4", "NormalTouch5", "ImpactTouch1",
    "ImpactTouch2",     "ImpactTouch3",    "ImpactTouch4", "ImpactTouch5",
};

// The member's name ("GachaResult"); "" for a value outside the enumeration.
constexpr std::string_view ToString(SFXTpye type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kSFXTpyeNames.size() ? kSFXTpyeNames[i] : std::string_view();
}

// The member of a name, exactly as written; none for anything else.
constexpr std::optional<SFXTpye> ParseSFXTpye(std::string_view name) {
    for (std::size_t i = 0; i < kSFXTpyeNames.size(); ++i) {
        if (kSFXTpyeNames[i] == name) {
            return static_cast<SFXTpye>(i);
        }
    }
    return std::nullopt;
}

}  // namespace Parvell::Sound
