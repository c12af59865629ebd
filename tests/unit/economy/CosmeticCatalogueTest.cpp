/*
 * Checks the cosmetic catalogue in two parts: first its fixed rows, with their order, names,
 * sounds, gradients and prices, then its random draws. IdsOfRarity rebuilds the expected pools
 * from the catalogue itself, so the draw tests compare against the same rows the draws choose
 * from. The draws use one shared random generator, so tests that measure them seed it first, which
 * makes their counts repeatable. Odds are checked by drawing many times and allowing a margin
 * around the expected share.
 */
#include "economy/CosmeticCatalogue.h"
#include "economy/KeyNotFoundError.h"
#include "economy/PlayerEffect.h"
#include "economy/Skin.h"
#include "platform/Random.h"
#include "save/CosmeticItemList.h"
#include "shared/BasicCosmetics.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <set>

using Ids = std::vector<std::int32_t>;

namespace {

// With drawableOnly set, the starting items are left out but rows from missions stay in. The ids
// keep catalogue order, which matters where a test picks from the pool by index.
Ids IdsOfRarity(CosmeticRarity rarity, bool drawableOnly)
{
    Ids ids;
    for (const CosmeticItem* item : CosmeticCatalogue::AllItems())
        if (item->Rarity == rarity && !(drawableOnly && item->IsDefaultItem))
            ids.push_back(item->itemId);
    return ids;
}

bool IsIn(const Ids& ids, std::int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

} // namespace

TEST(CosmeticCatalogue, HoldsFiftySkinsTwentyTwoAccessoriesThirtyEffectsInCatalogueOrder)
{
    Ids skins = CosmeticCatalogue::GetItemsOfType(CosmeticType::SKIN);
    ASSERT_EQ(skins.size(), 50u);
    // The order is the catalogue's own and not sorted by id: 103 stands before 102 here, and 322
    // and 323 stand between 309 and 310 among the effects.
    EXPECT_EQ(Ids(skins.begin(), skins.begin() + 5), (Ids{100, 101, 103, 102, 104}));
    EXPECT_EQ(skins.back(), 1007);
    Ids accessories = CosmeticCatalogue::GetItemsOfType(CosmeticType::ACCESSORY);
    ASSERT_EQ(accessories.size(), 22u);
    EXPECT_EQ(accessories.front(), 200);
    EXPECT_EQ(accessories.back(), 1008);
    Ids effects = CosmeticCatalogue::GetItemsOfType(CosmeticType::PLAYER_EFFECT);
    ASSERT_EQ(effects.size(), 30u);
    EXPECT_EQ(Ids(effects.begin() + 9, effects.begin() + 13), (Ids{309, 322, 323, 310}));
    // 50 skins, 22 accessories and 30 effects make 102, so no item falls outside the three types.
    EXPECT_EQ(CosmeticCatalogue::ItemCount(), 102u);

    // A set drops repeats, so 102 entries show that no id is used twice, even across types.
    std::set<std::int32_t> unique;
    for (const CosmeticItem* item : CosmeticCatalogue::AllItems())
        unique.insert(item->itemId);
    EXPECT_EQ(unique.size(), 102u);
}

TEST(CosmeticCatalogue, OnlyTheFourStartingItemsAreDefaultAndOnlyThreeRowsComeFromMissions)
{
    Ids defaults, missions;
    for (const CosmeticItem* item : CosmeticCatalogue::AllItems()) {
        if (item->IsDefaultItem)
            defaults.push_back(item->itemId);
        if (item->Source == CosmeticItemSource::MISSIONS) {
            missions.push_back(item->itemId);
            EXPECT_EQ(item->Rarity, CosmeticRarity::TRANSCENDENT) << item->itemId;
        }
        EXPECT_TRUE(item->ItemName.empty());
    }
    // The lists are compared in order: the two skins come first, then the accessory, then the
    // effect, as the catalogue lists them.
    EXPECT_EQ(defaults, (Ids{BasicCosmetics::DEFAULT_SKIN, BasicCosmetics::FEMALE_SKIN, BasicCosmetics::NO_ACCESSORY,
                             BasicCosmetics::DEFAULT_PLAYER_EFFECT}));
    EXPECT_EQ(missions, (Ids{1007, 1008, 1009}));
}

// The five pools add up to 33 + 27 + 18 + 14 + 6 = 98, which is the 102 rows less the four default
// ones. The 6 includes the three rows that come from missions.
TEST(CosmeticCatalogue, DrawPoolsPerRarityHaveTheirSizes)
{
    EXPECT_EQ(IdsOfRarity(CosmeticRarity::HERO, true).size(), 33u);
    EXPECT_EQ(IdsOfRarity(CosmeticRarity::MYTHICAL, true).size(), 27u);
    EXPECT_EQ(IdsOfRarity(CosmeticRarity::LEGENDARY, true).size(), 18u);
    EXPECT_EQ(IdsOfRarity(CosmeticRarity::ETHEREAL, true).size(), 14u);
    EXPECT_EQ(IdsOfRarity(CosmeticRarity::TRANSCENDENT, true).size(), 6u);
}

TEST(CosmeticCatalogue, PreviewsAndResourceNamesFollowTheFolderRuleWithTheirExceptions)
{
    // Preview and resource names are separate values and need not agree: 118 shows "quorbot" but
    // loads "cyber_ninja", and 200 has a preview with an empty resource name.
    struct Case {
        std::int32_t id;
        const char* preview;
        const char* resource;
    };
    for (const Case& c : {
             Case{100, "Customization/Skins/Previews/quor", "quor"},
             Case{118, "Customization/Skins/Previews/quorbot", "cyber_ninja"},
             Case{200, "Customization/Accessories/Previews/no_scarf", ""},
             Case{207, "Customization/Accessories/Previews/elecgold_scarf", "electric_gold"},
             Case{1008, "Customization/Accessories/Previews/chains", "chains"},
             Case{306, "Customization/PlayerEffects/Previews/flames", "regular_flames"},
             Case{317, "Customization/PlayerEffects/Previews/plague", "black_plague"},
             Case{323, "Customization/PlayerEffects/Previews/kabuki", "kabuki"},
         }) {
        const CosmeticItem& item = CosmeticCatalogue::GetItemFromId(c.id);
        EXPECT_EQ(item.PreviewName, c.preview) << c.id;
        EXPECT_EQ(item.ResourceName, c.resource) << c.id;
    }
}

TEST(CosmeticCatalogue, SkinsCarryTheirVoicesSoundFoldersAndShurikens)
{
    // The cast is unchecked, so only ids of skins may be passed in.
    auto skin = [](std::int32_t id) -> const Skin& {
        return static_cast<const Skin&>(CosmeticCatalogue::GetItemFromId(id));
    };
    const Skin& kunoichi = skin(101);
    // The three voice paths share one folder while the jump sound stays at "Default": voices and
    // sound effects are set independently.
    EXPECT_EQ(kunoichi.JumpVOPath, "Hannya");
    EXPECT_EQ(kunoichi.DoubleJumpVOPath, "Hannya");
    EXPECT_EQ(kunoichi.DeathVOPath, "Hannya");
    EXPECT_EQ(kunoichi.JumpSFXPath, "Default");

    const Skin& supremo = skin(133);
    EXPECT_EQ(supremo.ShurikenThrowSFXPath, "Supremo");
    EXPECT_EQ(supremo.ShurikenPath, "Projectiles/Shuriken_Nuke");
    EXPECT_EQ(supremo.ShurikenStrategy, ShurikenFireStrategy::FIRE_3UP);

    const Skin& unbound = skin(1007);
    // Five sound paths share one folder, but the death sound is not among them and keeps
    // "Default", as checked below.
    for (const std::string* f : {&unbound.JumpSFXPath, &unbound.DoubleJumpSFXPath, &unbound.AttackSFXPath,
                                 &unbound.LandSFXPath, &unbound.ShurikenThrowSFXPath})
        EXPECT_EQ(*f, "Warlock_Magus");
    EXPECT_EQ(unbound.DeathVOPath, "Unbound");
    EXPECT_EQ(unbound.DeathSFXPath, "Default");
    EXPECT_EQ(unbound.ShurikenPath, "Projectiles/Shuriken_Unbound");
    EXPECT_EQ(unbound.ShurikenStrategy, ShurikenFireStrategy::FIRE_8);

    EXPECT_EQ(skin(118).AttackSFXPath, "Cyborg");
    EXPECT_EQ(skin(115).DoubleJumpSFXPath, "Bird");
    EXPECT_EQ(skin(115).JumpVOPath, "Crow");
    EXPECT_EQ(skin(132).ShurikenPath, "Projectiles/Shuriken_Cash");
    EXPECT_EQ(skin(132).ShurikenThrowSFXPath, "Default");
}

TEST(CosmeticCatalogue, EffectGradientsHoldOneColourAndFadeToTheEndAlpha)
{
    const auto& def = static_cast<const PlayerEffect&>(CosmeticCatalogue::GetItemFromId(300));
    // A single colour key means the hue stays the same along the line; only the alpha changes,
    // from 1 at the start to 0.15 at the end.
    ASSERT_EQ(def.LineGradient.colorKeys.size(), 1u);
    EXPECT_EQ(def.LineGradient.colorKeys[0].color, engine::Color(0.15f, 0.9f, 1.0f));
    EXPECT_EQ(def.LineGradient.colorKeys[0].time, 0.0f);
    ASSERT_EQ(def.LineGradient.alphaKeys.size(), 2u);
    EXPECT_EQ(def.LineGradient.alphaKeys[0].alpha, 1.0f);
    EXPECT_EQ(def.LineGradient.alphaKeys[0].time, 0.0f);
    EXPECT_EQ(def.LineGradient.alphaKeys[1].alpha, 0.15f);
    EXPECT_EQ(def.LineGradient.alphaKeys[1].time, 1.0f);

    const auto& chaos = static_cast<const PlayerEffect&>(CosmeticCatalogue::GetItemFromId(1009));
    // Halfway along, the alpha is 0.5 and at the end it is 0, so this effect fades out completely
    // where item 300 stops at 0.15.
    engine::Color mid = chaos.LineGradient.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.8f);
    EXPECT_FLOAT_EQ(mid.g, 0.2f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    EXPECT_FLOAT_EQ(chaos.LineGradient.Evaluate(1.0f).a, 0.0f);
}

TEST(CosmeticCatalogue, UnknownIdRaisesKeyNotFoundWithTheIdAsMessage)
{
    // Caught by hand because the message is checked as well as the type: it must be the bare id.
    try {
        CosmeticCatalogue::GetItemFromId(999);
        FAIL() << "no error";
    } catch (const KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "999");
    }
    // The two lookups treat an unknown id differently: FindItem returns null where GetItemFromId
    // throws. Callers of FindItem have to test the result.
    EXPECT_EQ(CosmeticCatalogue::FindItem(999), nullptr);
    EXPECT_EQ(CosmeticCatalogue::FindItem(0), nullptr);
}

TEST(CosmeticCatalogue, PricesRefundsAndColoursPerRarity)
{
    testing_support::LogCapture log;
    EXPECT_EQ(CosmeticCatalogue::ItemCostForRarity(CosmeticRarity::HERO), 100);
    EXPECT_EQ(CosmeticCatalogue::ItemCostForRarity(CosmeticRarity::ETHEREAL), 1200);
    EXPECT_EQ(CosmeticCatalogue::ItemCostForRarity(CosmeticRarity::TRANSCENDENT), 2500);
    EXPECT_EQ(CosmeticCatalogue::GetItemRefundAmountById(1004), 150);
    EXPECT_EQ(CosmeticCatalogue::GetItemRefundAmountById(201), 10);
    EXPECT_EQ(CosmeticCatalogue::GetItemRefundAmountById(216), 50);
    EXPECT_EQ(CosmeticCatalogue::ColorForRarity(CosmeticRarity::MYTHICAL), (engine::Color{0.7f, 1.0f, 0.7f, 1.0f}));
    // Checked before the bad values below, to show that known rarities are priced and coloured
    // without logging.
    EXPECT_TRUE(log.Lines().empty());

    // An unknown rarity does not throw: it logs one line and gives a fallback, 99999 as the price
    // or white as the colour.
    EXPECT_EQ(CosmeticCatalogue::ItemCostForRarity(static_cast<CosmeticRarity>(7)), 99999);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Unrecognized rarity: 7"}));
    EXPECT_EQ(CosmeticCatalogue::ColorForRarity(static_cast<CosmeticRarity>(-1)), (engine::Color{1, 1, 1, 1}));
    // Count is used because the list already holds the line for 7.
    EXPECT_EQ(log.Count("Unrecognized rarity: -1"), 1);
    // Refunds look the item up by id, so an unknown id throws here too.
    EXPECT_THROW(CosmeticCatalogue::GetItemRefundAmountById(5), KeyNotFoundError);
}

TEST(CosmeticCatalogueDraws, RarityDrawNeverGivesTranscendentAndFollowsTheOdds)
{
    engine::Random::Seed(7);
    std::map<CosmeticRarity, int> counts;
    const int n = 20000;
    for (int i = 0; i < n; ++i)
        ++counts[CosmeticCatalogue::GetRandomCosmeticRarity()];
    // Asked with count, since indexing the map would add the missing key.
    EXPECT_EQ(counts.count(CosmeticRarity::TRANSCENDENT), 0u);
    // The four shares add up to 0.62 + 0.27 + 0.08 + 0.03 = 1, leaving nothing for TRANSCENDENT.
    // In 20000 draws a margin of 0.015 allows 300 either way around 12400 for HERO.
    EXPECT_NEAR(counts[CosmeticRarity::HERO] / double(n), 0.62, 0.015);
    EXPECT_NEAR(counts[CosmeticRarity::MYTHICAL] / double(n), 0.27, 0.015);
    EXPECT_NEAR(counts[CosmeticRarity::LEGENDARY] / double(n), 0.08, 0.01);
    EXPECT_NEAR(counts[CosmeticRarity::ETHEREAL] / double(n), 0.03, 0.006);
}

TEST(CosmeticCatalogueDraws, PlainDrawsNeverGiveDefaultItems)
{
    const Ids defaults{100, 101, 200, 300};
    // Reseeding on each pass tries 500 different starting points, and a failure can be repeated
    // from its seed alone.
    for (std::uint32_t seed = 0; seed < 500; ++seed) {
        engine::Random::Seed(seed);
        std::int32_t id = CosmeticCatalogue::GetRandomCosmeticItemIdByRarity(CosmeticRarity::HERO, false, {});
        EXPECT_FALSE(IsIn(defaults, id)) << id;
        EXPECT_EQ(CosmeticCatalogue::GetItemFromId(id).Rarity, CosmeticRarity::HERO);
        for (CosmeticType type : {CosmeticType::SKIN, CosmeticType::ACCESSORY, CosmeticType::PLAYER_EFFECT}) {
            std::int32_t byType = CosmeticCatalogue::GetRandomCosmeticItemIdByType(type);
            EXPECT_FALSE(IsIn(defaults, byType));
            EXPECT_EQ(CosmeticCatalogue::GetItemFromId(byType).Type, type);
        }
    }
}

TEST(CosmeticCatalogueDraws, ByTypeDrawsReachMissionsOnlyRowsButChestDrawsNever)
{
    std::set<std::int32_t> byType;
    engine::Random::Seed(3);
    for (int i = 0; i < 3000; ++i)
        for (CosmeticType type : {CosmeticType::SKIN, CosmeticType::ACCESSORY, CosmeticType::PLAYER_EFFECT})
            byType.insert(CosmeticCatalogue::GetRandomCosmeticItemIdByType(type));
    // 98 is the 102 rows less the four defaults, so every drawable row turned up. The largest pool
    // is 48 skins, which makes 3000 draws per type ample to reach each one.
    EXPECT_EQ(byType.size(), 98u);
    for (std::int32_t missionsOnly : {1007, 1008, 1009})
        EXPECT_TRUE(byType.count(missionsOnly));

    // A chest draws a rarity first and then an item of it. The rarity draw does not give
    // TRANSCENDENT, the only rarity that rows from missions have, so those rows cannot come up.
    for (int i = 0; i < 3000; ++i) {
        CosmeticRarity r = CosmeticCatalogue::GetRandomCosmeticRarity();
        std::int32_t id = CosmeticCatalogue::GetRandomCosmeticItemIdByRarity(r, true, {201, 202});
        EXPECT_NE(CosmeticCatalogue::GetItemFromId(id).Source, CosmeticItemSource::MISSIONS);
    }
}

TEST(CosmeticCatalogueDraws, FirstCandidateIsKeptWhenNotOwnedOrWhenTheOwnedListIsAsLongAsTheCatalogue)
{
    const Ids pool = IdsOfRarity(CosmeticRarity::HERO, true);
    // The 33 ids are repeated to 132 entries and cut to 102. The list is as long as the catalogue
    // yet holds only HERO ids, which shows that its length alone is what counts.
    Ids hundredAndTwo;
    while (hundredAndTwo.size() < 102)
        hundredAndTwo.insert(hundredAndTwo.end(), pool.begin(), pool.end());
    hundredAndTwo.resize(102);
    for (const Ids& owned : {Ids{}, hundredAndTwo}) {
        for (std::uint32_t seed = 0; seed < 200; ++seed) {
            engine::Random::Seed(seed);
            // Predicts the draw by making the same random call from the same seed. This holds only
            // while the catalogue's first random call is a pick by index from the pool in
            // catalogue order; an extra random call before it would break the test.
            std::int32_t expected = pool[engine::Random::Range(0, static_cast<int>(pool.size()))];
            // Seeded again because the prediction used up a number.
            engine::Random::Seed(seed);
            EXPECT_EQ(CosmeticCatalogue::GetRandomCosmeticItemIdByRarity(CosmeticRarity::HERO, true, owned), expected)
                << "seed " << seed << ", owned " << owned.size();
        }
    }
}

TEST(CosmeticCatalogueDraws, DuplicatesAreMostlyRedrawnTowardsTheMissingItem)
{
    // Owns 17 of the 18 legendary items, leaving out the last one in the catalogue.
    Ids owned = IdsOfRarity(CosmeticRarity::LEGENDARY, false);
    const std::int32_t missing = owned.back();
    owned.pop_back();
    engine::Random::Seed(11);
    int hits = 0;
    const int n = 2000;
    for (int i = 0; i < n; ++i)
        hits += CosmeticCatalogue::GetRandomCosmeticItemIdByRarity(CosmeticRarity::LEGENDARY, true, owned) == missing;
    // Each duplicate is redrawn with chance 0.98, so the one missing item wins most draws; without
    // redraws it would win one in eighteen.
    EXPECT_GT(hits, n * 0.6);

    // The same seed and owned list, but with the redraw flag off. The missing item should then win
    // about 2000 / 18 = 111 times, under the limit of 200, against more than 1200 above.
    engine::Random::Seed(11);
    hits = 0;
    for (int i = 0; i < n; ++i)
        hits += CosmeticCatalogue::GetRandomCosmeticItemIdByRarity(CosmeticRarity::LEGENDARY, false, owned) == missing;
    EXPECT_LT(hits, n * 0.1);
}

TEST(CosmeticCatalogueDraws, ACompleteRarityIsSwitchedForAFreshRarityDraw)
{
    // Owns the whole rarity, so no redraw within it could give a new item, and the draw has to
    // move to another rarity.
    const Ids owned = IdsOfRarity(CosmeticRarity::ETHEREAL, false);
    engine::Random::Seed(5);
    std::set<CosmeticRarity> seen;
    for (int i = 0; i < 500; ++i) {
        std::int32_t id = CosmeticCatalogue::GetRandomCosmeticItemIdByRarity(CosmeticRarity::ETHEREAL, true, owned);
        seen.insert(CosmeticCatalogue::GetItemFromId(id).Rarity);
    }
    // HERO and MYTHICAL have the largest shares of the rarity draw, 0.62 and 0.27, so 500 draws
    // are sure enough to show both.
    EXPECT_TRUE(seen.count(CosmeticRarity::HERO));
    EXPECT_TRUE(seen.count(CosmeticRarity::MYTHICAL));

    // Not complete: the rarity stays, however many of it are owned.
    Ids almost = owned;
    // One item short of complete, 13 of 14 owned, is enough to keep the draw inside the rarity.
    almost.pop_back();
    for (int i = 0; i < 500; ++i) {
        std::int32_t id = CosmeticCatalogue::GetRandomCosmeticItemIdByRarity(CosmeticRarity::ETHEREAL, true, almost);
        EXPECT_EQ(CosmeticCatalogue::GetItemFromId(id).Rarity, CosmeticRarity::ETHEREAL);
    }
}

TEST(CosmeticCatalogueDraws, OwnsAllItemsOfRarityCountsDefaultAndMissionsRows)
{
    Ids hero = IdsOfRarity(CosmeticRarity::HERO, false);
    EXPECT_TRUE(CosmeticCatalogue::OwnsAllItemsOfRarity(CosmeticRarity::HERO, hero));
    Ids drawable = IdsOfRarity(CosmeticRarity::HERO, true);
    // Owning every drawable HERO item is not enough, because the default ones count towards the
    // full set.
    EXPECT_FALSE(CosmeticCatalogue::OwnsAllItemsOfRarity(CosmeticRarity::HERO, drawable));
    Ids transcendent = {1004, 1005, 1006};
    // Three of the six rows are owned; the three from missions are still needed.
    EXPECT_FALSE(CosmeticCatalogue::OwnsAllItemsOfRarity(CosmeticRarity::TRANSCENDENT, transcendent));
    transcendent.insert(transcendent.end(), {1007, 1008, 1009});
    EXPECT_TRUE(CosmeticCatalogue::OwnsAllItemsOfRarity(CosmeticRarity::TRANSCENDENT, transcendent));
    // A rarity without rows has nothing left to own, so it counts as complete even for an empty
    // list.
    EXPECT_TRUE(CosmeticCatalogue::OwnsAllItemsOfRarity(static_cast<CosmeticRarity>(9), {}));
}

TEST(CosmeticCatalogueDraws, RerollChancesFollowOwnershipAndTheCollectionQuotient)
{
    const Ids allHero = IdsOfRarity(CosmeticRarity::HERO, false);
    // The same id 102 times over: the quotient comes from the length of the list, not from how
    // many different items it holds.
    Ids full(102, 201);
    struct Case {
        CosmeticRarity rarity;
        const Ids* owned;
        double chance;
    };
    const Ids none;
    // With nothing owned, HERO rerolls at 0.90; owning the full rarity raises that to 0.98. A list
    // as long as the catalogue lowers it to 0.70, and ETHEREAL from 0.98 to 0.86. The cases hold
    // pointers, so the lists are named variables that outlive the loop.
    for (const Case& c : {Case{CosmeticRarity::HERO, &none, 0.90}, Case{CosmeticRarity::HERO, &allHero, 0.98},
                          Case{CosmeticRarity::MYTHICAL, &none, 0.90}, Case{CosmeticRarity::LEGENDARY, &none, 0.98},
                          Case{CosmeticRarity::ETHEREAL, &none, 0.98}, Case{CosmeticRarity::HERO, &full, 0.70},
                          Case{CosmeticRarity::ETHEREAL, &full, 0.86}}) {
        // Seeded for each case, so its count does not depend on the cases before it.
        engine::Random::Seed(21);
        int yes = 0;
        const int n = 20000;
        for (int i = 0; i < n; ++i)
            yes += CosmeticCatalogue::ReRollItemOfRarity(c.rarity, *c.owned);
        EXPECT_NEAR(yes / double(n), c.chance, 0.01) << static_cast<int>(c.rarity) << " owned " << c.owned->size();
    }
}

TEST(CosmeticCatalogueDraws, RerollRefusesTranscendentAndUnknownRarities)
{
    EXPECT_THROW(CosmeticCatalogue::ReRollItemOfRarity(CosmeticRarity::TRANSCENDENT, {}), std::out_of_range);
    EXPECT_THROW(CosmeticCatalogue::ReRollItemOfRarity(static_cast<CosmeticRarity>(12), {}), std::out_of_range);
    // An unknown rarity throws here even with redraws switched off and nothing owned.
    EXPECT_THROW(CosmeticCatalogue::GetRandomCosmeticItemIdByRarity(static_cast<CosmeticRarity>(12), false, {}),
                 std::out_of_range);
}

TEST(CosmeticItemListText, EveryIdIsFollowedByACommaAndABlank)
{
    // The separator follows the last id too, so the text ends in a comma and a blank, while an
    // empty list gives empty text.
    EXPECT_EQ((CosmeticItemList{{100, 200}}).ToString(), "100, 200, ");
    EXPECT_EQ(CosmeticItemList{}.ToString(), "");
}
