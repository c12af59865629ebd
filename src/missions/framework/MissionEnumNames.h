/*
 * Ties the text written in mission pool assets to enum values through constant tables, each row
 * pairing a spelling with its value. The tables are data only, with no lookup code beside them.
 * Because the spellings are string literals, renaming an enumerator leaves the accepted text as it
 * was, while editing a literal changes which asset text matches.
 */
#pragma once

#include "missions/framework/MissionAssetNode.h"
#include "missions/framework/MissionEventEnums.h"
#include "missions/framework/MissionGameView.h"
#include "shared/ChestType.h"

#include <array>

// The names mission pool assets use for the shared enumerations: the values' own names.
namespace Tallowby::Missions {

// The outer braces open the std::array and the inner ones the plain array inside it, so that each
// row can be a braced pair. The size is written by hand: adding a row without raising it fails to
// compile.
inline constexpr std::array<EnumName<GameMode>, 2> GAME_MODE_NAMES = {{
    {"ENDLESS", GameMode::ENDLESS},
    {"LEVEL", GameMode::LEVEL},
}};

inline constexpr std::array<EnumName<LevelSetIdentifier>, 2> LEVEL_SET_NAMES = {{
    {"Classic", LevelSetIdentifier::Classic},
    {"Wastelands", LevelSetIdentifier::Wastelands},
}};

inline constexpr std::array<EnumName<PowerupEnum>, 3> POWERUP_NAMES = {{
    {"TRIPLE_JUMP", PowerupEnum::TRIPLE_JUMP},
    {"SUPER_SLOW_MO", PowerupEnum::SUPER_SLOW_MO},
    {"SHURIKENS", PowerupEnum::SHURIKENS},
}};

inline constexpr std::array<EnumName<CosmeticRarity>, 5> COSMETIC_RARITY_NAMES = {{
    {"HERO", CosmeticRarity::HERO},
    {"MYTHICAL", CosmeticRarity::MYTHICAL},
    {"LEGENDARY", CosmeticRarity::LEGENDARY},
    {"ETHEREAL", CosmeticRarity::ETHEREAL},
    {"TRANSCENDENT", CosmeticRarity::TRANSCENDENT},
}};

inline constexpr std::array<EnumName<PlayerTraits>, 12> PLAYER_TRAIT_NAMES = {{
    {"FAST", PlayerTraits::FAST},
    {"SLOW", PlayerTraits::SLOW},
    {"HEAVY", PlayerTraits::HEAVY},
    {"LIGHT", PlayerTraits::LIGHT},
    {"LUCKY", PlayerTraits::LUCKY},
    {"STRONG", PlayerTraits::STRONG},
    {"SLOWMO", PlayerTraits::SLOWMO},
    {"GOLDDIGGER", PlayerTraits::GOLDDIGGER},
    {"WARMONGER", PlayerTraits::WARMONGER},
    {"EXTRA_LIFE", PlayerTraits::EXTRA_LIFE},
    {"POOR", PlayerTraits::POOR},
    {"BIG_BONED", PlayerTraits::BIG_BONED},
}};

inline constexpr std::array<EnumName<ChestType>, 3> CHEST_TYPE_NAMES = {{
    {"BRONZE", ChestType::BRONZE},
    {"SILVER", ChestType::SILVER},
    {"GOLD", ChestType::GOLD},
}};

} // namespace Tallowby::Missions
