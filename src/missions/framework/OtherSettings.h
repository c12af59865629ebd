#pragma once

#include "missions/framework/MissionAssetNode.h"

namespace Tallowby::Missions {

class Conditions;
class MissionGameView;

// How a mission's card behaves on the mission screen.
class OtherSettings {
public:
    enum class OnMissionCardClickedAction : int {
        UNDEFINED = 0,
        ENDLESS = 1,
        LEVEL = 2,
        LEVEL_SELECTION = 3,
        GEAR_SELECTION = 4,
    };

    bool ShowRetryButtonOnLevelComplete = false;
    OnMissionCardClickedAction onMissionCardClickedPrimaryAction = OnMissionCardClickedAction::UNDEFINED;

    // Where a click on the card leads: the level selection while the challenge level is still
    // locked, the gear screen while the player's gear or skin does not qualify, else the primary
    // action.
    OnMissionCardClickedAction GetOnClickDestination(const MissionGameView* gameController,
                                                     const Conditions& conditions) const;

    void Read(MissionAssetNode& node);
};

} // namespace Tallowby::Missions
