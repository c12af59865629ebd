#pragma once

// Stored in the saved record and in authored assets: the numbers never change.
enum class CosmeticType : int { ACCESSORY = 0, SKIN = 1, PLAYER_EFFECT = 2 };

enum class CosmeticRarity : int { HERO = 0, MYTHICAL = 1, LEGENDARY = 2, ETHEREAL = 3, TRANSCENDENT = 4 };

enum class CosmeticItemSource : int { DEFAULT = 0, MISSIONS = 1 };
