/*
 * Checks how a player's object puts on the skin, accessory and effect named by the saved record,
 * and when it keeps what it already wears. The fixture registers the components, starts a new
 * record and collects the kinds of mission events raised; SpawnPlayer then builds a player by
 * hand. Equipping an item in the record reaches the player at once, while some tests call the
 * component directly with a list or ask it for a random outfit. The results are read from the
 * component's parts, the captured log, the record and the collected events.
 */
#include "economy/PlayerCosmetics.h"
#include "economy/CosmeticCatalogue.h"
#include "economy/RegisterEconomyComponents.h"
#include "missions/framework/MissionController.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/audio/AudioClip.h"
#include "platform/effects/LineRenderer.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSetup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiSetup.h"
#include "save/DataManager.h"
#include "shared/BasicCosmetics.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using Tallowby::Missions::MissionController;
using Tallowby::Missions::MissionEventKind;
using Ids = std::vector<std::int32_t>;

namespace {

// A player with the parts PlayerCosmetics works on: a sprite shown by the animation, a body, two
// attachment points and the effect line; and a record that starts as a new player's.
struct PlayerCosmeticsScene : ::testing::Test {
    // The callback stores only the kind of each event, which is all that the counting in
    // GearEquippedCount needs.
    PlayerCosmeticsScene()
        : missions(missionData, {.preTriggerCallback = [this](auto& e) { raised.push_back(e.Kind()); }}, {})
    {
        auto& registry = engine->components();
        engine::RegisterRenderComponents(registry);
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterAnimComponents(registry);
        engine::RegisterUiComponents(registry);
        RegisterEconomyComponents(registry);
        // The record belongs to DataManager's instance and not to the fixture, so it is started
        // anew for each test; gear equipped by one test could otherwise be worn in the next.
        record().CreateNewDefaultDataStore();
        // Forgets whatever setting up the record raised, so that each test counts from zero.
        raised.clear();
    }

    SaveState& record() { return DataManager::instance().saveState; }

    PlayerCosmetics& SpawnPlayer()
    {
        auto& player = engine::CreateGameObject("Player");
        // The player stays inactive while it is put together, so that PlayerCosmetics does not
        // start dressing it before the attachment points and the line are assigned.
        player.SetActive(false);
        player.AddComponent<engine::Rigidbody2D>();
        player.AddComponent<engine::SpriteRenderer>().sprite = engine::SpriteRef("Customization/Skins/quor/idle_0");
        auto& accessories = engine::CreateGameObject("Accessory", &player.transform());
        auto& effects = engine::CreateGameObject("Effect", &player.transform());
        auto& line = engine::CreateGameObject("Line", &player.transform()).AddComponent<engine::LineRenderer>();
        auto& cosmetics = player.AddComponent<PlayerCosmetics>();
        cosmetics.accessoryAttachmentPoint = &accessories;
        cosmetics.playerEffectsAttachmentPoint = &effects;
        cosmetics.lineEffect = &line;
        player.SetActive(true);
        return cosmetics;
    }

    static engine::GameObject* Child(const engine::Handle<engine::GameObject>& point)
    {
        // A destroyed object stays among the children until the engine steps, so those on their
        // way out are skipped. Right after a swap this finds the new item and not the old one.
        for (engine::Transform* t : point->transform().children())
            if (!t->gameObject().isDestroying())
                return &t->gameObject();
        return nullptr;
    }

    int GearEquippedCount() const
    {
        return int(std::count(raised.begin(), raised.end(), MissionEventKind::GearEquipped));
    }

    testing_support::TestEngine engine;
    Tallowby::Missions::MissionSaveData missionData;
    std::vector<MissionEventKind> raised;
    // Declared after missionData and raised, because members are built in this order and destroyed
    // in reverse: the data and the vector that the callback writes to both outlive the controller.
    MissionController missions;
};

} // namespace

TEST_F(PlayerCosmeticsScene, ANewPlayerWearsTheStartingItems)
{
    // The capture starts before the player is spawned, since the messages checked at the end are
    // written while the first outfit is put on.
    testing_support::LogCapture log;
    PlayerCosmetics& c = SpawnPlayer();
    ASSERT_TRUE(c.EquippedSkin());
    EXPECT_EQ(c.EquippedSkin()->itemId, BasicCosmetics::DEFAULT_SKIN);
    EXPECT_EQ(c.EquippedAccessoryId(), BasicCosmetics::NO_ACCESSORY);
    EXPECT_EQ(c.EquippedPlayerEffectId(), BasicCosmetics::DEFAULT_PLAYER_EFFECT);
    EXPECT_EQ(Child(c.accessoryAttachmentPoint), nullptr);

    engine::GameObject* effect = Child(c.playerEffectsAttachmentPoint);
    ASSERT_TRUE(effect);
    ASSERT_TRUE(c.BoostEffect());
    // The boost effect is the first child of the attached effect rather than an object of its own,
    // and it starts switched off.
    EXPECT_EQ(c.BoostEffect(), &effect->transform().GetChild(0).gameObject());
    EXPECT_FALSE(c.BoostEffect()->activeSelf());
    // The cast is unchecked, so id 300 has to be a player effect in the catalogue.
    const auto& def = static_cast<const PlayerEffect&>(CosmeticCatalogue::GetItemFromId(300));
    // The colour comes from the item's own gradient, while the second alpha key is compared with a
    // fixed 0.15.
    EXPECT_EQ(c.lineEffect->colorGradient.colorKeys[0].color, def.LineGradient.colorKeys[0].color);
    EXPECT_EQ(c.lineEffect->colorGradient.alphaKeys[1].alpha, 0.15f);

    EXPECT_FLOAT_EQ(c.GetComponent<engine::Rigidbody2D>()->drag(), 0.2f);
    EXPECT_EQ(c.EquippedSkinSprites().size(), 13u);
    for (const SoundSet* set :
         {&c.attackSounds, &c.jumpSounds, &c.jumpVoiceSounds, &c.doubleJumpSounds, &c.doubleJumpVoiceSounds,
          &c.deathVoiceSounds, &c.deathSounds, &c.shurikenThrowSounds, &c.landSounds})
        EXPECT_FALSE(set->empty());

    // Dressing in a whole outfit raises one event, not one for each of the three items.
    EXPECT_EQ(GearEquippedCount(), 1);
    EXPECT_EQ(log.Count("[CustomizationController] OnCustomizationDataUpdated()"), 1);
    EXPECT_TRUE(log.Contains("[CustomizationController] ChangeSkin(quor)"));
    EXPECT_TRUE(log.Contains("[CustomizationController] AttachAccessory()"));
    EXPECT_TRUE(log.Contains("[CustomizationController] AttachPlayerEffect(default)"));
}

TEST_F(PlayerCosmeticsScene, EquippingASkinChangesDragSoundsAndTheSpriteShownAfterTheAnimation)
{
    PlayerCosmetics& c = SpawnPlayer();
    auto* renderer = c.GetComponent<engine::SpriteRenderer>();
    // Keeps the address of the starting frame, because the skins use the same frame names and a
    // name alone could not show that the sprite changed.
    const engine::Sprite* defaultIdle = renderer->sprite.get();
    // No frame is stepped before the next checks, so the skin, drag and sounds must change within
    // this call.
    record().EquipCosmeticItem(141); // tortu_blue: slow, light and strong
    EXPECT_EQ(c.EquippedSkin()->ResourceName, "tortu_blue");
    EXPECT_FLOAT_EQ(c.GetComponent<engine::Rigidbody2D>()->drag(), 0.15f);
    // A position of 0 means that the name begins with this folder, so the clip is the skin's own.
    EXPECT_EQ(c.doubleJumpVoiceSounds.front()->name().find("Customization/Skins/SFX/DoubleJumpVO/Tortu_Blue/"), 0u);

    // The sprite follows a frame later: the animation writes its own frame first, and the skin's
    // frame of the same name then takes its place.
    engine.Step();
    const engine::Sprite* shown = renderer->sprite.get();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->name, "idle_0");
    EXPECT_NE(shown, defaultIdle);
    EXPECT_EQ(shown->texture, c.EquippedSkinSprites().front()->texture);
}

TEST_F(PlayerCosmeticsScene, AnUnknownIdResetsTheSavedGearAndKeepsWhatWasApplied)
{
    PlayerCosmetics& c = SpawnPlayer();
    // Puts on a skin and an effect that differ from the starting ones, so that the checks can tell
    // a new item from one that was kept.
    record().EquipCosmeticItem(141);
    record().EquipCosmeticItem(301);
    // The two equips above raised events of their own, which would spoil the count at the end.
    raised.clear();
    int equippedEvents = 0;
    auto sub = record().OnEquippedItemsUpdated.Subscribe([&](const CosmeticItemList&) { ++equippedEvents; });
    testing_support::LogCapture log;

    // The unknown id stands in the middle on purpose. 100 comes before it and is put on, 999 stops
    // the work, and 300 is not reached, so the player wears skin 100 with effect 301.
    CosmeticItemList list{{100, 999, 300}};
    c.OnCustomizationDataUpdated(list);

    EXPECT_EQ(c.EquippedSkin()->itemId, 100);
    EXPECT_EQ(c.EquippedPlayerEffectId(), 301) << "the effect after the bad id is not applied";
    EXPECT_TRUE(log.Contains("The item with ID `999` does not exist in the current game. \n"
                             "Your equipped gear will now be reset in order to prevent any additional errors."));
    EXPECT_EQ(record().EquippedCosmeticItems().itemIds, (Ids{100, 200, 300}));
    // The saved gear goes back to 100, 200 and 300 without telling subscribers, so the player and
    // the record may differ after the reset.
    EXPECT_EQ(equippedEvents, 0);
    // The mission event is raised even though the list was cut short.
    EXPECT_EQ(GearEquippedCount(), 1);
}

TEST_F(PlayerCosmeticsScene, ResendingTheSameListReloadsNothing)
{
    PlayerCosmetics& c = SpawnPlayer();
    testing_support::LogCapture log;
    c.OnCustomizationDataUpdated(record().EquippedCosmeticItems());
    EXPECT_FALSE(log.AnyContaining("ChangeSkin"));
    EXPECT_FALSE(log.AnyContaining("AttachAccessory"));
    EXPECT_FALSE(log.AnyContaining("AttachPlayerEffect"));
    // One event comes from spawning and one from the repeated list: the event follows each update,
    // even when nothing had to be loaded.
    EXPECT_EQ(GearEquippedCount(), 2);
}

TEST_F(PlayerCosmeticsScene, TakingOffTheAccessoryLeavesThePointEmpty)
{
    PlayerCosmetics& c = SpawnPlayer();
    record().EquipCosmeticItem(215); // black wings
    engine::GameObject* wings = Child(c.accessoryAttachmentPoint);
    ASSERT_TRUE(wings);
    EXPECT_EQ(wings->name(), "black_wings");
    record().EquipCosmeticItem(BasicCosmetics::NO_ACCESSORY);
    // Checked before any step: the wings are already marked for destruction, so Child passes over
    // them. They leave the list of children only after the step below.
    EXPECT_EQ(Child(c.accessoryAttachmentPoint), nullptr);
    engine.Step();
    EXPECT_EQ(c.accessoryAttachmentPoint->transform().childCount(), 0u);
}

TEST_F(PlayerCosmeticsScene, RandomisingDressesTheNinjaWithoutTouchingTheRecord)
{
    PlayerCosmetics& c = SpawnPlayer();
    // A copy of the ids, so that a change to the record's own list would show in the last
    // comparison.
    const Ids before = record().EquippedCosmeticItems().itemIds;
    // A fixed seed gives the same outfit in each run, so the checks below cannot fail by chance.
    engine::Random::Seed(4);
    c.RandomisePlayer();
    EXPECT_FALSE(c.EquippedSkin()->IsDefaultItem);
    EXPECT_NE(c.EquippedAccessoryId(), BasicCosmetics::NO_ACCESSORY);
    EXPECT_NE(c.EquippedPlayerEffectId(), BasicCosmetics::DEFAULT_PLAYER_EFFECT);
    EXPECT_TRUE(Child(c.accessoryAttachmentPoint));
    // The random outfit lives on the player alone; writing it to the record would replace what the
    // user had chosen.
    EXPECT_EQ(record().EquippedCosmeticItems().itemIds, before);
}
