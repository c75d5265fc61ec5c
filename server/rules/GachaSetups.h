#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace server {

// The grades of the game's photos, in the order the gacha walks its weights.
inline constexpr std::array<std::string_view, 6> kGrades = {"Common", "Uncommon", "Rare", "Epic", "Legendary", "Unique"};

// One of the game's three gachas as its draws are weighted: the weight of each grade (in
// kGrades order); a draw picks a grade by its weight out of their sum. Mirrors the game's data
// manager; a game test keeps the two equal.
struct GachaSetup {
    std::int32_t id;
    std::string_view currencyTextKey;  // interface text naming the gacha's currency
    std::array<std::int32_t, 6> gradeWeights;
};

inline constexpr std::array<GachaSetup, 3> kGachaSetups = {{
    {10001, "COIN", {100, 0, 0, 0, 0, 0}},
    {20001, "DIA", {0, 100, 0, 0, 0, 0}},
    {30001, "HEART", {0, 0, 95, 5, 0, 0}},
}};

// Grades whose photos a player draws once each: owned ones leave the draw.
constexpr bool DrawsOnlyUnowned(std::string_view grade) { return grade == "Rare" || grade == "Epic"; }

}  // namespace server
