/*
 * Checks the shipped localization tables against what the game asks of them. The helpers at the
 * top collect two sides: the records found in the three table files, and the keys needed by code,
 * level sets and mission pools. The tests then compare the two, and also check that every language
 * has text, that keys are unique and that the Chinese and Korean columns aren't copies of the
 * English one. Everything is read from the assets folder, so a failure usually points to content
 * and not to code.
 */
#include "economy/CosmeticCatalogue.h"
#include "services/LocalizationItem.h"
#include "services/LocalizationManager.h"
#include "shared/EquippableModType.h"
#include "support/LogCapture.h"

#include "platform/FileIO.h"
#include "support/Languages.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

// QUOR_ASSETS names the folder. Without it, "assets" is taken relative to the working directory
// the tests run in.
std::filesystem::path Assets()
{
    const char* env = std::getenv("QUOR_ASSETS");
    return env ? env : "assets";
}

std::vector<LocalizationItem> ShippedItems(const char* path)
{
    // The manager's path constants carry no extension, so it is added here.
    auto text = engine::FileIO::ReadFile(Assets() / (std::string(path) + ".json"));
    if (!text) {
        // ADD_FAILURE marks the test as failed but lets it go on with the other files. An ASSERT
        // can't be used here because it needs a function that returns void.
        ADD_FAILURE() << path << " is missing";
        return {};
    }
    return LocalizationData::Parse(*text).items;
}

std::vector<LocalizationItem> AllShippedItems()
{
    std::vector<LocalizationItem> all;
    for (const char* path :
         {LocalizationManager::LOCALIZATION_FILEPATH_GENERAL, LocalizationManager::LOCALIZATION_FILEPATH_ITEMS,
          LocalizationManager::LOCALIZATION_FILEPATH_MISSIONS}) {
        auto items = ShippedItems(path);
        // Records are appended as they come, so a key present in two files appears twice.
        all.insert(all.end(), items.begin(), items.end());
    }
    return all;
}

// Every key the game's code builds from an id or a number range, plus the fixed ones it names.
std::vector<std::string> KeysTheCodeBuilds()
{
    std::vector<std::string> keys = {"mission_complete",
                                     "mission_difficulty",
                                     "mission_level",
                                     "mod_tip",
                                     "daily_rewards_day_number",
                                     "local_notification_title",
                                     "local_notification_day_one",
                                     "local_notification_day_seven",
                                     "local_notification_day_thirty",
                                     "cloud_load_success",
                                     "cloud_save_success",
                                     "cloud_load_no_data",
                                     "cloud_fail",
                                     "item_type_text_accessory",
                                     "item_type_text_skin",
                                     "item_type_text_player_effect"};
    for (const CosmeticItem* item : CosmeticCatalogue::AllItems())
        keys.push_back("item_name_text_" + std::to_string(item->itemId));
    // Builds the rarity keys from 0 to 4, both ends included.
    for (int rarity = 0; rarity <= 4; ++rarity)
        keys.push_back("item_rarity_text_" + std::to_string(rarity));
    // Walks the numeric values from DOUBLE_COINS to BULLETPROOF. A mod whose value lies outside
    // these two needs its own lines, as 1000 has below.
    for (int mod = int(EquippableModType::DOUBLE_COINS); mod <= int(EquippableModType::BULLETPROOF); ++mod) {
        keys.push_back("mod_name_text_" + std::to_string(mod));
        keys.push_back("mod_description_text_" + std::to_string(mod));
    }
    keys.push_back("mod_name_text_1000");
    keys.push_back("mod_description_text_1000");
    // Hints are numbered from 0, so 17 of them end at hint_text_16.
    for (int hint = 0; hint < 17; ++hint)
        keys.push_back("hint_text_" + std::to_string(hint));
    for (int chest = 0; chest <= 2; ++chest)
        keys.push_back("chest_contents_text_" + std::to_string(chest));
    for (int level = 1; level <= 4; ++level)
        keys.push_back("level_" + std::to_string(level) + "_description_text");
    // Each shipped language needs a name to be shown by, so a new entry in that list also asks for
    // a new text.
    for (const char* language : testing_support::SHIPPED_LANGUAGES)
        keys.push_back(std::string("language_name_") + language);
    return keys;
}

// The display name key each shipped level set names.
void AddLevelSetKeys(std::vector<std::string>& keys)
{
    for (const auto& entry : std::filesystem::directory_iterator(Assets() / "LevelSets")) {
        // Parsing is told not to throw. A file that is unreadable or malformed becomes a value
        // that is no object, and the assertion below then reports its path.
        auto root = nlohmann::json::parse(engine::FileIO::ReadFile(entry.path()).value_or(""), nullptr, false);
        ASSERT_TRUE(root.is_object()) << entry.path();
        keys.push_back(root.value("localizedNameKey", std::string()));
    }
}

// Mission ids ("UniqueID") and pool ids found in the shipped mission pools, if there are any yet.
void AddMissionKeys(std::vector<std::string>& keys)
{
    // A missing folder adds no keys and is no failure.
    const auto pools = Assets() / "Missions" / "MissionPools";
    if (!std::filesystem::is_directory(pools))
        return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(pools)) {
        if (entry.path().extension() != ".json")
            continue;
        auto text = engine::FileIO::ReadFile(entry.path());
        ASSERT_TRUE(text);
        auto root = nlohmann::json::parse(*text, nullptr, false);
        // An ASSERT leaves only this helper. The test is marked as failed, but its caller carries
        // on with the keys gathered so far.
        ASSERT_FALSE(root.is_discarded()) << entry.path();
        // Walk the whole document: pools keep their missions in nested lists.
        std::vector<const nlohmann::json*> stack = {&root};
        // The stack holds pointers into root, which stays unchanged during the walk, so they
        // remain valid. The visiting order doesn't matter, because the keys are only looked up
        // later.
        while (!stack.empty()) {
            const nlohmann::json* node = stack.back();
            stack.pop_back();
            if (node->is_object()) {
                if (auto it = node->find("UniqueID"); it != node->end() && it->is_string()) {
                    // Pools and missions both have a UniqueID, and the list of missions tells them
                    // apart. {"UniqueID":"a","missions":[{"UniqueID":"b"}]} gives
                    // mission_pool_display_name_a and mission_b.
                    const bool isPool = node->contains("missions") || node->contains("Missions");
                    keys.push_back((isPool ? "mission_pool_display_name_" : "mission_") + it->get<std::string>());
                }
                // Children are visited even when the object gave a key itself, otherwise the
                // missions inside a pool would be missed.
                for (const auto& [name, child] : node->items())
                    stack.push_back(&child);
            } else if (node->is_array()) {
                for (const auto& child : *node)
                    stack.push_back(&child);
            }
        }
    }
}

TEST(LocalizationContent, EveryRecordHasAllSevenLanguagesWithText)
{
    for (const auto& item : AllShippedItems()) {
        for (const char* language : testing_support::SHIPPED_LANGUAGES) {
            const auto& value = item.GetValue(language);
            // A missing text and an empty one are reported separately, and the check for empty
            // text runs only when there is a value to look at.
            EXPECT_TRUE(value.has_value()) << item.key << " has no " << language;
            if (value) {
                EXPECT_FALSE(value->empty()) << item.key << " is empty in " << language;
            }
        }
    }
}

TEST(LocalizationContent, KeysAreUniqueAcrossTheThreeFiles)
{
    // The capture has to exist before the manager, whose constructor loads the tables and logs
    // what it finds.
    testing_support::LogCapture log;
    LocalizationManager manager({});
    // Both checks look for wording in the log, so they have to change together with the manager's
    // messages.
    EXPECT_FALSE(log.AnyContaining("Duplicate key")) << "see the log lines above";
    EXPECT_FALSE(log.AnyContaining("localization file"));
}

TEST(LocalizationContent, EveryKeyTheCodeBuildsExists)
{
    std::set<std::string> shipped;
    for (const auto& item : AllShippedItems())
        shipped.insert(item.key);
    // The three sources fill one list before anything is looked up. Duplicates in it are harmless,
    // they are just checked twice.
    auto keys = KeysTheCodeBuilds();
    AddMissionKeys(keys);
    AddLevelSetKeys(keys);
    for (const auto& key : keys)
        EXPECT_TRUE(shipped.count(key)) << "no text for " << key;
}

// Translations must not fall back to the English text (names that are the same in every
// language, like the game's own name, are the exception and are listed here).
TEST(LocalizationContent, OtherColumnsAreNotLeftInEnglish)
{
    const std::set<std::string> sameEverywhere = {"local_notification_title", "item_name_text_100"};
    for (const auto& item : AllShippedItems()) {
        // rfind with position 0 tests whether the key starts with the prefix, so all language
        // names are left out of the comparison.
        if (sameEverywhere.count(item.key) || item.key.rfind("language_name_", 0) == 0)
            continue;
        for (const char* language : {"zh-CN", "zh-TW", "ko"}) {
            const auto& value = item.GetValue(language);
            // A missing text is passed over here, because the test for all languages already
            // reports it.
            if (value && item.en) {
                EXPECT_NE(*value, *item.en) << item.key << " is English in " << language;
            }
        }
    }
}

} // namespace
