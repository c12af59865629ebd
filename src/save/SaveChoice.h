#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <string>

struct DataStore;
namespace engine {
class Button;
class Text;
} // namespace engine

// One card of the conflict dialog: what a record holds (play time, items, coins) and the button
// that picks it.
class SaveChoice : public engine::ComponentOf<SaveChoice> {
public:
    engine::Handle<engine::Button> saveSelect;
    engine::Handle<engine::Text> saveDescription;

    void DescribeFields(engine::Fields& f) override;

    engine::Button* SaveSelect() const;
    void SetSaveDescription(const DataStore& save);
    // "Played: 25 hours, 01 mins, 01 secs\nUnlocked Items: 12/60\nCoins: 350", in the player's
    // language.
    static std::string Description(const DataStore& save);
};
