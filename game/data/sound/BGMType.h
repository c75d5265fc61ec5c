#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace Parvell::Sound {

// The music tracks.
enum class BGMType {
    Title = 0,
    Lobby = 1,
    MiniGame = 2,
    Fever = 3,
};

inline constexpr std::array<std::string_view, 4> kBGMTypeNames = {"Title", "Lobby", "MiniGame", "Fever"};

// The member's name ("Lobby"); "" for a value outside the enumeration.
constexpr std::string_view ToString(BGMType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kBGMTypeNames.size() ? kBGMTypeNames[i] : std::string_view();
}

// The member of a name, exactly as written; none for anything else.
constexpr std::optional<BGMType> ParseBGMType(std::string_view name) {
    for (std::size_t i = 0; i < kBGMTypeNames.size(); ++i) {
        if (kBGMTypeNames[i] == name) {
            return static_cast<BGMType>(i);
        }
    }
    return std::nullopt;
}

}  // namespace Parvell::Sound
