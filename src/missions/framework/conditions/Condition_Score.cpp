/*
 * Compares the player's score at the time of an event with two thresholds read from the asset.
 * Since the score is read live, the same mission can fail on one event and pass on a later one.
 */
#include "missions/framework/conditions/Condition_Score.h"

namespace Tallowby::Missions {

bool Condition_Score::AssessCondition(const MissionEventBase& evt) const
{
    return WithPlayer(evt, "[Mission Condition - Score Threshold] Player could not be found. Evaluating FALSE.",
                      [&](const MissionPlayerView& player) {
                          return InIntRange(player.Score(), ScoreThresholdMin, ScoreThresholdMax);
                      });
}

void Condition_Score::Read(MissionAssetNode& node)
{
    ReadEnable(node);
    node.Read("ScoreThresholdMin", ScoreThresholdMin);
    node.Read("ScoreThresholdMax", ScoreThresholdMax);
    node.ExpectNoOtherFields();
}

} // namespace Tallowby::Missions
