#pragma once

// Vocabulary that mission events carry from combat and the chest screens. The framework owns
// these because it cannot see the game's classes; the game's Enemy and chest screens alias them
// so that both sides speak one type. The numbers are stored in authored assets and never change.
namespace Tallowby::Missions {

enum class EnemyType : int { BASIC = 0, MELEE = 1, RANGED = 2 };

enum class DeathType : int { UNDEFINED = 0, MELEE = 1, SHURIKEN = 2, FRIENDLY_FIRE = 3, MONKEY_COMPANION = 4 };

enum class ChestSource : int { PURCHASED = 0, REWARD = 1 };

} // namespace Tallowby::Missions
