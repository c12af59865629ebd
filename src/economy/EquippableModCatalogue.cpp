/*
 * Keeps the gear mods in one static table and looks rows up in it by number. A typed lookup and a
 * raw number from a record go through the same scan. The names for logs come from a separate
 * switch, so a new mod needs both a row in the table and a case there.
 */
#include "economy/EquippableModCatalogue.h"

#include <algorithm>

const std::vector<EquippableMod>& EquippableModCatalogue::EquippableMods()
{
    using T = EquippableModType;
    // Built on the first call and constant from then on, so references and pointers to its rows
    // stay good until the program ends.
    static const std::vector<EquippableMod> mods{
        {T::BETTER_POWERUPS, "BetterPowerups", 1000},
        {T::PERMA_POWERUP_SHURIKENS, "PermaPowerupShurikens", 500},
        {T::PERMA_POWERUP_TRIPLEJUMP, "PermaPowerupTripleJump", 500},
        {T::PERMA_POWERUP_SUPERSLOWMO, "PermaPowerupSuperSlowMo", 500},
        {T::SLOWER_CAMERA, "SlowerCamera", 1000},
        {T::BULLETPROOF, "Bulletproof", 1500},
        {T::DOUBLE_COINS, "DoubleCoins", 0},
        {T::MINI_NINJA, "MiniNinja", 0},
        {T::MONKEY_COLLECTOR, "MonkeyCollector", 0},
        {T::MONKEY_ATTACKER, "MonkeyAttacker", 2500},
        {T::INCREASE_MOD_CAPACITY_1, "IncreaseModCapacity1", 0},
    };
    return mods;
}

const EquippableMod* EquippableModCatalogue::Find(int type)
{
    // A linear scan is enough for eleven rows. The result points into the static table, so the
    // caller must not free it.
    const auto& mods = EquippableMods();
    const auto row = std::find_if(mods.begin(), mods.end(), [type](const EquippableMod& m) { return m.ID() == type; });
    return row == mods.end() ? nullptr : &*row;
}

std::string EquippableModCatalogue::TypeName(EquippableModType type)
{
    switch (type) {
    case EquippableModType::DOUBLE_COINS: return "DOUBLE_COINS";
    case EquippableModType::BETTER_POWERUPS: return "BETTER_POWERUPS";
    case EquippableModType::SLOWER_CAMERA: return "SLOWER_CAMERA";
    case EquippableModType::PERMA_POWERUP_SHURIKENS: return "PERMA_POWERUP_SHURIKENS";
    case EquippableModType::PERMA_POWERUP_TRIPLEJUMP: return "PERMA_POWERUP_TRIPLEJUMP";
    case EquippableModType::PERMA_POWERUP_SUPERSLOWMO: return "PERMA_POWERUP_SUPERSLOWMO";
    case EquippableModType::MONKEY_COLLECTOR: return "MONKEY_COLLECTOR";
    case EquippableModType::MONKEY_ATTACKER: return "MONKEY_ATTACKER";
    case EquippableModType::MINI_NINJA: return "MINI_NINJA";
    case EquippableModType::BULLETPROOF: return "BULLETPROOF";
    case EquippableModType::INCREASE_MOD_CAPACITY_1: return "INCREASE_MOD_CAPACITY_1";
    }
    // Reached by a value that has no case above; if 9999 were such a value, the result would be
    // "9999".
    return std::to_string(static_cast<int>(type));
}
