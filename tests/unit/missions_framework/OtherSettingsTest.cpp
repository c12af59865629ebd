/*
 * Checks where a click on a mission card leads by setting up conditions and a fake game's state,
 * then comparing the destination with the card's primary action. Each test keeps one game, one
 * settings object and one set of conditions throughout, and changes a little between calls, so
 * every expectation depends on the state left by the lines above it.
 */
#include "FakeGame.h"

#include "missions/framework/OtherSettings.h"
#include "missions/framework/conditions/Conditions.h"

#include <gtest/gtest.h>

using namespace missions_test;
using Action = OtherSettings::OnMissionCardClickedAction;

TEST(CardDestination, LockedChallengeLevelLeadsToLevelSelection)
{
    FakeGame game;
    Conditions conditions;
    conditions.ChallengeLevel.EnableCondition = true;
    conditions.ChallengeLevel.LevelSet = LevelSetIdentifier::Wastelands;
    conditions.ChallengeLevel.LevelNumber = 9;
    OtherSettings settings;
    settings.onMissionCardClickedPrimaryAction = Action::LEVEL;

    // The highest unlocked level, 6, is below the challenge level, 9, so the click is redirected.
    // At exactly 9 it no longer is, so the bound is inclusive.
    game.highestUnlocked[LevelSetIdentifier::Wastelands] = 6;
    EXPECT_EQ(settings.GetOnClickDestination(&game, conditions), Action::LEVEL_SELECTION);
    game.highestUnlocked[LevelSetIdentifier::Wastelands] = 9;
    EXPECT_EQ(settings.GetOnClickDestination(&game, conditions), Action::LEVEL);
    // Nothing recorded for the set: the primary action stands.
    game.highestUnlocked.erase(LevelSetIdentifier::Wastelands);
    EXPECT_EQ(settings.GetOnClickDestination(&game, conditions), Action::LEVEL);
}

TEST(CardDestination, UnqualifiedGearOrSkinLeadsToGearSelection)
{
    FakeGame game;
    Conditions conditions;
    OtherSettings settings;
    settings.onMissionCardClickedPrimaryAction = Action::ENDLESS;
    EXPECT_EQ(settings.GetOnClickDestination(&game, conditions), Action::ENDLESS);

    conditions.TraitRequirements.EnableCondition = true;
    conditions.TraitRequirements.TraitConditions = {{PlayerTraits::EXTRA_LIFE, ConditionType::REQUIRED}};
    EXPECT_EQ(settings.GetOnClickDestination(&game, conditions), Action::GEAR_SELECTION);
    game.player.skinTraits = {PlayerTraits::EXTRA_LIFE};
    EXPECT_EQ(settings.GetOnClickDestination(&game, conditions), Action::ENDLESS);

    // The trait condition stays enabled and is still met by the skin traits, so the new skin
    // requirement alone brings the redirect back.
    conditions.GearRequirements.EnableCondition = true;
    conditions.GearRequirements.SkinItemIDCondition = {ConditionType::REQUIRED, {1007}};
    EXPECT_EQ(settings.GetOnClickDestination(&game, conditions), Action::GEAR_SELECTION);
}
