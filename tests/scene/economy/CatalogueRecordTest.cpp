/*
 * Checks that a draw by rarity without an owned list uses the one in the saved record, by
 * comparing it with a draw that is given that list.
 */
#include "economy/CosmeticCatalogue.h"
#include "platform/Random.h"
#include "save/DataManager.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

TEST(CatalogueRecord, DrawsReadTheOwnedListOfTheSavedRecord)
{
    testing_support::TestEngine engine;
    SaveState& record = DataManager::instance().saveState;
    record.CreateNewDefaultDataStore();
    EXPECT_FALSE(CosmeticCatalogue::OwnsAllItemsOfRarity(CosmeticRarity::ETHEREAL));
    for (const CosmeticItem* item : CosmeticCatalogue::AllItems())
        if (item->Rarity == CosmeticRarity::ETHEREAL)
            record.AddCosmeticItemToInventory(item->itemId);
    EXPECT_TRUE(CosmeticCatalogue::OwnsAllItemsOfRarity(CosmeticRarity::ETHEREAL));

    const auto owned = record.OwnedCosmeticItems().itemIds;
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        // Seeding again before each draw gives both the same random numbers, so they can differ
        // only if their lists of owned items differ. Fifty seeds make a chance match very
        // unlikely.
        engine::Random::Seed(seed);
        const std::int32_t fromRecord =
            CosmeticCatalogue::GetRandomCosmeticItemIdByRarity(CosmeticRarity::ETHEREAL, true);
        engine::Random::Seed(seed);
        EXPECT_EQ(fromRecord,
                  CosmeticCatalogue::GetRandomCosmeticItemIdByRarity(CosmeticRarity::ETHEREAL, true, owned));
    }
}
