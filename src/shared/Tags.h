/*
 * Gives the tag strings one shared spelling as compile-time constants. They are plain character
 * pointers, so == between two of them compares addresses; compare them as text.
 */
#pragma once

// The collision tags every contact rule compares against.
struct Tags {
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* SPIKES = "Spikes";
    static constexpr const char* SAW = "Saw";
    static constexpr const char* ENEMY = "Enemy";
    // A separate tag from SPIKES: a rule meant for both kinds has to test both.
    static constexpr const char* DOOM_SPIKES = "DoomSpikes";
    static constexpr const char* DESPAWNER = "Despawner";
    static constexpr const char* ENEMY_SWORD = "EnemySword";
    static constexpr const char* BULLET = "Bullet";
    static constexpr const char* GROUND = "Ground";
    static constexpr const char* CEILING = "Ceiling";
    static constexpr const char* WALL = "Wall";
    static constexpr const char* PLAYER_SWORD = "PlayerSword";
    static constexpr const char* PROJECTILE = "Projectile";
    static constexpr const char* PLAYER_SPAWN_POINT = "PlayerSpawnPoint";
    static constexpr const char* SAW_BLADE_PATH_NODE = "SawBladePathNode";
    static constexpr const char* GOAL = "Goal";
    static constexpr const char* GAME_CONTROLLER = "GameController";
    static constexpr const char* COIN = "Coin";
    // The text differs from the constant's name: an object tagged "Powerup" does not match this.
    static constexpr const char* POWERUP = "Shurikens";
    static constexpr const char* MONKEY_COLLECTOR = "MonkeyCollector";
    static constexpr const char* MONKEY_ATTACKER = "MonkeyAttacker";
};
