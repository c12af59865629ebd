/*
 * Tells endless play from levels; a zero-initialised value means ENDLESS.
 */
#pragma once

enum class GameMode : int { ENDLESS = 0, LEVEL = 1 };
