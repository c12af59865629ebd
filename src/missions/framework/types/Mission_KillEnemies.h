#pragma once

#include "missions/framework/MissionBase.h"

namespace Tallowby::Missions {

// Counts kills that match a configuration of enemy type and kill type.
class Mission_KillEnemies : public MissionType<Mission_KillEnemies, MissionBase> {
public:
    enum class RequiredEnemyType : int { ANY = 0, MELEE = 1, RANGED = 2 };
    enum class RequiredKillType : int { ANY = 0, MELEE = 1, SHURIKEN = 2, FRIENDLY_FIRE = 3 };

    struct KillConfiguration {
        RequiredEnemyType EnemyType = RequiredEnemyType::ANY;
        RequiredKillType KillType = RequiredKillType::ANY;

        // Both matchers accept the kill.
        bool Matches(const MissionEvent_EnemyDied& kill) const;
        static KillConfiguration Read(MissionAssetNode& node);
    };

    KillConfiguration requiredKillConfiguration;

    Mission_KillEnemies() : MissionType({MissionEventKind::EnemyDied}) {}

    std::string_view TypeName() const override { return "Mission_KillEnemies"; }
    int AssessProgress(const MissionEventBase& evt, int currentProgress) override;
    void ReadParameters(MissionAssetNode& node) override;

    // Both throw std::invalid_argument for an authored value outside the listed ones.
    // ANY accepts every enemy; MELEE and RANGED only their own type, so a basic enemy needs ANY.
    static bool EnemyTypeMatches(RequiredEnemyType required, EnemyType enemyType);
    // ANY accepts the player's own kills (sword, shurikens, monkey), never an enemy's stray bullet.
    static bool KillTypeMatches(RequiredKillType required, DeathType killType);

protected:
    using MissionType::MissionType;

    // The event as a kill matching requiredKillConfiguration, or null.
    const MissionEvent_EnemyDied* MatchingKill(const MissionEventBase& evt) const;
};

} // namespace Tallowby::Missions
