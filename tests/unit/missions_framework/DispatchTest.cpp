#include "missions/framework/MissionController.h"

#include <gtest/gtest.h>

using namespace Tallowby::Missions;

TEST(MissionDispatch, WithoutControllerEventsAreDropped)
{
    ASSERT_EQ(MissionController::instance, nullptr);
    MissionController::DispatchMissionEvent(MissionEvent_PlayerJumped(1));
}

TEST(MissionDispatch, NewestControllerReceivesAndPreTriggerRunsFirst)
{
    MissionSaveData data;
    std::vector<int> seenBy;
    MissionControllerCallbacks first;
    first.preTriggerCallback = [&](MissionEventBase&) { seenBy.push_back(1); };
    MissionControllerCallbacks second;
    second.preTriggerCallback = [&](MissionEventBase& evt) {
        EXPECT_EQ(evt.Kind(), MissionEventKind::CurrencyBalanceUpdated);
        seenBy.push_back(2);
    };
    {
        MissionController a(data, first);
        MissionController b(data, second);
        MissionController::DispatchMissionEvent(MissionEvent_CurrencyBalanceUpdated(400, -100));
    }
    EXPECT_EQ(seenBy, std::vector<int>{2});
    EXPECT_EQ(MissionController::instance, nullptr);
}
