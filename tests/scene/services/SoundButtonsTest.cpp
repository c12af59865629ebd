/*
 * Clicks the mute and recording buttons and checks that the record, the listener volume and the
 * button picture agree. The fixture loads a fresh record first, since both buttons take their
 * state from it. MakeButton assembles an object and a Step starts it, after which clicks go
 * through the ordinary Button component. Saving is observed through the log, not through a written
 * file.
 */
#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "save/DataManager.h"
#include "save/SaveController.h"
#include "services/MuteLogic.h"
#include "services/RecordingToggleButton.h"

#include "LoadedRecord.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using testing_support::TestEngine;

namespace {

// A fresh record, then the button under test.
class SoundButtons : public ::testing::Test {
protected:
    SoundButtons() { services_testing::LoadRecord(engine); }

    // Image and Button are added before the logic, which works with both on its own object.
    // Nothing is applied yet when this returns: a test can still prepare state before its first
    // Step.
    template <typename Logic> Logic& MakeButton()
    {
        auto& object = engine::CreateGameObject("button");
        object.AddComponent<engine::Image>();
        object.AddComponent<engine::Button>();
        return object.AddComponent<Logic>();
    }
    static std::string Sprite(const engine::Component& c) { return c.GetComponent<engine::Image>()->sprite.path(); }
    static void Click(const engine::Component& c) { c.GetComponent<engine::Button>()->Click(); }
    SaveState& state() { return DataManager::instance().saveState; }
    // Clicks and tells whether the click asked for a local save.
    bool ClickSaves(const engine::Component& c)
    {
        // The capture opens just before the click, so a save requested earlier cannot count. The
        // text must match the save controller's message exactly, or the result is false even when
        // a save was requested.
        testing_support::LogCapture log;
        Click(c);
        return log.Contains("[SaveController] Save requested...");
    }

    TestEngine engine;
};

TEST_F(SoundButtons, MuteButtonAppliesTheSavedChoiceWhenItStarts)
{
    // The flag is set before the button exists, so silence after the first frame can only come
    // from the button applying the record at its start.
    state().SetIsMuted(true);
    auto& mute = MakeButton<MuteLogic>();
    engine.Step();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    // The picture is the reverse of the state: muted shows "UI/soundon_button" and audible shows
    // "UI/soundoff_button".
    EXPECT_EQ(Sprite(mute), "UI/soundon_button");
}

TEST_F(SoundButtons, MuteButtonTogglesAndSavesEachTime)
{
    auto& mute = MakeButton<MuteLogic>();
    engine.Step();
    // A fresh record is not muted, so starting the button leaves full volume. The test then goes
    // through 1 to 0 and back to 1, with a save request for each click.
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(Sprite(mute), "UI/soundoff_button");

    EXPECT_TRUE(ClickSaves(mute));
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(state().IsMuted());
    EXPECT_EQ(Sprite(mute), "UI/soundon_button");

    engine.Step(5);
    EXPECT_TRUE(ClickSaves(mute));
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_FALSE(state().IsMuted());
}

TEST_F(SoundButtons, MuteButtonLeavesAnInBetweenVolumeAloneButStillSaves)
{
    auto& mute = MakeButton<MuteLogic>();
    engine.Step();
    // The toggle acts on the volume it finds, and 0.5 is neither of its two end values. The click
    // therefore changes neither the volume nor the flag nor the picture, yet a save is still
    // requested.
    engine::AudioListener::SetVolume(0.5f);
    EXPECT_TRUE(ClickSaves(mute));
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.5f);
    EXPECT_FALSE(state().IsMuted());
    EXPECT_EQ(Sprite(mute), "UI/soundoff_button");
}

TEST_F(SoundButtons, RecordingToggleFlipsTheSettingAndTellsItsListeners)
{
    auto& toggle = MakeButton<RecordingToggleButton>();
    std::vector<bool> told;
    // Listening begins before the button starts, so an announcement made at start-up would be
    // recorded too and break the single-entry check at the end. The handle is kept in a local so
    // that the subscription lasts through the click.
    auto sub = state().OnRecordingEnabledUpdated.Subscribe([&](bool on) { told.push_back(on); });
    // The starting value is read from the record instead of assumed, so the test holds whichever
    // way a new record is set. If it starts as true, the click must give false and the listener
    // must receive exactly one false.
    const bool before = state().IsRecordingEnabled();
    engine.Step();
    EXPECT_EQ(Sprite(toggle), before ? "UI/soundoff_button" : "UI/soundon_button");
    Click(toggle);
    EXPECT_EQ(state().IsRecordingEnabled(), !before);
    EXPECT_EQ(Sprite(toggle), !before ? "UI/soundoff_button" : "UI/soundon_button");
    EXPECT_EQ(told, std::vector<bool>{!before});
}

} // namespace
