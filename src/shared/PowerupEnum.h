/*
 * Names the three powerups; a zero-initialised value means TRIPLE_JUMP.
 */
#pragma once

enum class PowerupEnum : int { TRIPLE_JUMP = 0, SUPER_SLOW_MO = 1, SHURIKENS = 2 };
