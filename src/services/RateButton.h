#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

// Opens the game's store page, where the player can rate it.
class RateButton : public engine::ComponentOf<RateButton> {
public:
    void Start() override;
    void OnClick();
    static std::string StoreAddress();

private:
    engine::Event<>::Subscription click_;
};
