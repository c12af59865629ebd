#pragma once

// Stored in authored assets and mission pools: the numbers never change.
enum class ChestType : int { BRONZE = 0, SILVER = 1, GOLD = 2 };
