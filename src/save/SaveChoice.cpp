/*
 * Turns a record into the text of one conflict card. Description works out the play time and the
 * coin total, then puts them into localized patterns, first the time alone and then the whole text
 * around it. SetSaveDescription writes the result to the label, if there is one.
 */
#include "save/SaveChoice.h"

#include "economy/CosmeticCatalogue.h"
#include "platform/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "save/DataStore.h"
#include "services/LocalizationManager.h"

namespace {

// Fills {0}, {1}, ... in a localized pattern.
std::string Fill(std::string pattern, const std::vector<std::string>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string slot = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted value, so a value that contains its own slot text
        // can't be replaced again without end.
        for (auto at = pattern.find(slot); at != std::string::npos; at = pattern.find(slot, at + values[i].size()))
            pattern.replace(at, slot.size(), values[i]);
    }
    return pattern;
}

std::string TwoDigits(std::int64_t value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

} // namespace

void SaveChoice::DescribeFields(engine::Fields& f)
{
    f("saveSelect", saveSelect);
    f("saveDescription", saveDescription);
}

std::string SaveChoice::Description(const DataStore& save)
{
    const auto& text = LocalizationManager::instance();
    // Whole seconds, rounded down. 90061000 ms gives 90061 s: 25 hours, then 1501 minutes % 60 =
    // 1, and 1 second left over. Hours aren't wrapped into days.
    const std::int64_t seconds = save.TimePlayedMS / 1000;
    const std::string played = Fill(text.GetLocalizedValue("ui_cloud_played_time"),
                                    {TwoDigits(seconds / 3600), TwoDigits(seconds / 60 % 60), TwoDigits(seconds % 60)});
    // Widened before the addition, so two large balances can't overflow 32 bits. Coins still owed
    // count as the player's.
    const std::int64_t coins = std::int64_t{save.CurrencyBalance} + save.OwedCurrencyBalance;
    return Fill(text.GetLocalizedValue("ui_cloud_choice_description"),
                {played, std::to_string(save.OwnedCosmeticItems.itemIds.size()),
                 std::to_string(CosmeticCatalogue::ItemCount()), std::to_string(coins)});
}

engine::Button* SaveChoice::SaveSelect() const { return saveSelect.get(); }

void SaveChoice::SetSaveDescription(const DataStore& save)
{
    if (auto* label = saveDescription.get())
        label->text = Description(save);
}
