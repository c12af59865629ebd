#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

#include <functional>
#include <string>

// A monkey's sensor: tells the monkey when something it hunts (coins or enemies) comes near.
class MonkeyCompanionTrigger : public engine::ComponentOf<MonkeyCompanionTrigger> {
public:
    engine::Event<> OnTriggerEnterAction;
    std::string trigger;

    void Initialize(const std::string& triggeringTag, std::function<void()> onTriggerEnterCallback);
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Event<>::Subscription subscription_;
};
