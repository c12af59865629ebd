#pragma once

// Stored in the saved record: the numbers never change.
enum class EquippableModType : int {
    DOUBLE_COINS = 0,
    BETTER_POWERUPS = 1,
    SLOWER_CAMERA = 2,
    PERMA_POWERUP_SHURIKENS = 3,
    PERMA_POWERUP_TRIPLEJUMP = 4,
    PERMA_POWERUP_SUPERSLOWMO = 5,
    MONKEY_COLLECTOR = 6,
    MONKEY_ATTACKER = 7,
    MINI_NINJA = 8,
    BULLETPROOF = 9,
    INCREASE_MOD_CAPACITY_1 = 1000,
};
