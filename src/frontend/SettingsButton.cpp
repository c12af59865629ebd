/*
 * Reads the save once per enable, not per frame, and shows the badge only when the record has data
 * and the reward is unclaimed.
 */
#include "frontend/SettingsButton.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "save/DataManager.h"

void SettingsButton::DescribeFields(engine::Fields& f) { f("rewardImage", rewardImage); }

void SettingsButton::OnEnable()
{
    const SaveState& record = DataManager::instance().saveState;
    if (engine::GameObject* badge = rewardImage.get())
        badge->SetActive(record.Data() && !record.HasClaimedCurrentFeaturedGameReward());
}
