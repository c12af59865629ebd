/*
 * Pins how a skin's list of traits turns into the numbers and flags the game reads, first for
 * skins from the catalogue and then for made-up trait lists. Both go through one helper that
 * compares each derived value with a table row, so a rule change shows up as a named row. The last
 * test checks that custom sounds and shurikens follow from the skin's paths and fire strategy.
 */
#include "economy/CosmeticCatalogue.h"
#include "economy/Skin.h"

#include <gtest/gtest.h>

namespace {

// The cast is unchecked, so the id must belong to a skin; another kind of item would be undefined
// behaviour.
const Skin& CatalogueSkin(std::int32_t id) { return static_cast<const Skin&>(CosmeticCatalogue::GetItemFromId(id)); }

// Everything but the traits is held constant, so a difference between two such skins comes from
// the traits.
Skin SkinWith(std::vector<PlayerTraits> traits)
{
    return Skin(9000, CosmeticRarity::HERO, CosmeticItemSource::DEFAULT, false, "", "test", std::move(traits));
}

// The rows fill this by position, so reordering the fields would silently swap values of the same
// type.
struct Expected {
    const char* name;
    int lives;
    float drag, speed, luck, slowMotion, powerup;
    bool strong, golddigger, warmonger;
};

void ExpectTraits(const Skin& s, const Expected& e)
{
    // Adds the row's name to each failure below, which would otherwise not say which skin it was.
    SCOPED_TRACE(e.name);
    EXPECT_EQ(s.BonusLives(), e.lives);
    EXPECT_FLOAT_EQ(s.DragValue(), e.drag);
    EXPECT_FLOAT_EQ(s.SpeedModifier(), e.speed);
    EXPECT_FLOAT_EQ(s.LuckModifier(), e.luck);
    EXPECT_FLOAT_EQ(s.SlowMotionModifier(), e.slowMotion);
    EXPECT_FLOAT_EQ(s.PowerupModifier(), e.powerup);
    EXPECT_EQ(s.IsStrong(), e.strong);
    EXPECT_EQ(s.IsGolddigger(), e.golddigger);
    EXPECT_EQ(s.IsWarmonger(), e.warmonger);
}

} // namespace

TEST(SkinTraits, CatalogueSkinsGetTheirModifiersFromTheFirstMatchingRule)
{
    struct Row {
        std::int32_t id;
        Expected e;
    };
    for (const Row& r : {
             Row{100, {"quor", 0, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f, false, false, false}},
             Row{141, {"tortu_blue", 0, 0.15f, 0.8f, 1.0f, 1.0f, 1.0f, true, false, false}},
             Row{146, {"pirate", 0, 0.2f, 1.0f, 1.1f, 1.0f, 1.0f, true, true, false}},
             Row{119, {"wukong", 0, 0.2f, 1.1f, 1.0f, 0.75f, 1.0f, false, false, false}},
             Row{107, {"fat_ninja", 0, 0.5f, 0.8f, 1.0f, 1.0f, 1.0f, true, false, false}},
             Row{133, {"supremo", 0, 0.5f, 1.0f, 1.0f, 1.0f, 1.75f, true, false, true}},
             Row{132, {"chiena", 0, 0.5f, 1.0f, 1.1f, 0.75f, 1.0f, false, true, false}},
             Row{1003, {"clown", 0, 0.2f, 0.8f, 1.1f, 0.75f, 1.0f, true, false, false}},
             Row{1004, {"dragon_soul", 1, 0.2f, 1.0f, 1.0f, 0.75f, 1.0f, true, false, false}},
         })
        ExpectTraits(CatalogueSkin(r.id), r.e);
}

TEST(SkinTraits, TraitsNoCatalogueSkinCarriesCombineByTheSameRules)
{
    ExpectTraits(SkinWith({PlayerTraits::POOR}), {"poor", 0, 0.2f, 1.0f, 0.0f, 1.0f, 1.0f, false, false, false});
    // Luck is chosen, not multiplied: POOR alone gives 0, but with LUCKY present the result is
    // 1.1.
    ExpectTraits(SkinWith({PlayerTraits::POOR, PlayerTraits::LUCKY}),
                 {"poor lucky", 0, 0.2f, 1.0f, 1.1f, 1.0f, 1.0f, false, false, false});
    ExpectTraits(SkinWith({PlayerTraits::BIG_BONED}),
                 {"big boned", 0, 0.5f, 0.8f, 1.0f, 1.0f, 1.0f, false, false, false});
    // Each value has its own precedence. FAST beats BIG_BONED for speed, giving 1.1 instead of
    // 0.8, while BIG_BONED beats LIGHT for drag, which stays at 0.5.
    ExpectTraits(SkinWith({PlayerTraits::BIG_BONED, PlayerTraits::FAST, PlayerTraits::LIGHT}),
                 {"big boned fast light", 0, 0.5f, 1.1f, 1.0f, 1.0f, 1.0f, false, false, false});
    // Neither the order nor a repeated trait matters: FAST wins over SLOW on both sides of it.
    ExpectTraits(SkinWith({PlayerTraits::SLOW, PlayerTraits::FAST, PlayerTraits::SLOW}),
                 {"slow fast", 0, 0.2f, 1.1f, 1.0f, 1.0f, 1.0f, false, false, false});
}

// Keeps the premise of the test above true; if a skin gains one of these traits, it belongs in the
// catalogue table.
TEST(SkinTraits, NoCatalogueSkinCarriesPoorOrBigBoned)
{
    for (std::int32_t id : CosmeticCatalogue::GetItemsOfType(CosmeticType::SKIN)) {
        const Skin& s = CatalogueSkin(id);
        EXPECT_FALSE(s.HasTrait(PlayerTraits::POOR)) << id;
        EXPECT_FALSE(s.HasTrait(PlayerTraits::BIG_BONED)) << id;
    }
}

TEST(SkinTraits, CustomSoundsAndShurikensAreDerivedFromTheFolders)
{
    struct Row {
        std::int32_t id;
        bool sfx, shurikens;
    };
    for (const Row& r : {Row{125, true, true}, Row{132, true, true}, Row{103, false, false}, Row{100, false, false},
                         Row{101, true, false}, Row{114, true, false}, Row{133, true, true}}) {
        EXPECT_EQ(CatalogueSkin(r.id).HasCustomSfx(), r.sfx) << r.id;
        EXPECT_EQ(CatalogueSkin(r.id).HasCustomShurikens(), r.shurikens) << r.id;
    }
    // With no traits and no custom paths set, a changed fire strategy is enough by itself, and
    // below a single sound path is too.
    Skin strategyOnly = SkinWith({});
    strategyOnly.ShurikenStrategy = ShurikenFireStrategy::FIRE_8;
    EXPECT_TRUE(strategyOnly.HasCustomShurikens());
    Skin deathOnly = SkinWith({});
    deathOnly.DeathSFXPath = "Other";
    EXPECT_TRUE(deathOnly.HasCustomSfx());
}
