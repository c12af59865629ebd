#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "shared/LevelSetIdentifier.h"

namespace engine {
class Image;
class Text;
} // namespace engine
class LocalizedText;

// A button of the level-set choice: the set's name (in the player's language) and logo, and a
// click that opens the set's level page.
class LevelSetSelectButton : public engine::ComponentOf<LevelSetSelectButton> {
public:
    LevelSetIdentifier levelSet = LevelSetIdentifier::Classic;
    engine::Handle<LocalizedText> buttonText;
    engine::Handle<engine::Image> buttonLogo;
    void DescribeFields(engine::Fields& f) override;

    void Start() override;
    void LevelSelectButton();

private:
    engine::Event<>::Subscription click_;
};
