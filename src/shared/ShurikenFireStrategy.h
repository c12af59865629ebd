#pragma once

// Stored with the skins' data: the numbers never change.
enum class ShurikenFireStrategy : int { FIRE_COMPASS = 0, FIRE_8 = 1, FIRE_3UP = 2 };
