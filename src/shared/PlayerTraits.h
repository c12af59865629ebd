/*
 * Names the twelve player traits, numbered 0 to 11 without gaps.
 */
#pragma once

enum class PlayerTraits : int {
    FAST = 0,
    SLOW = 1,
    HEAVY = 2,
    LIGHT = 3,
    LUCKY = 4,
    STRONG = 5,
    SLOWMO = 6,
    GOLDDIGGER = 7,
    WARMONGER = 8,
    EXTRA_LIFE = 9,
    POOR = 10,
    BIG_BONED = 11,
};
