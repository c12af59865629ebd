#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "shared/PowerupEnum.h"

namespace engine {
class Graphic;
}
class PowerupManager;

// The HUD icon of one powerup: shown while the powerup is on, blinking once it has little time
// left, and faster as it runs out.
class ActivePowerupIndicator : public engine::ComponentOf<ActivePowerupIndicator> {
public:
    static constexpr float MAX_BLINK_INTERVAL = 1.2f;
    static constexpr float MIN_BLINK_INTERVAL = 0.8f;
    static constexpr float TIME_BEFORE_INDICATOR_BLINK = 5.0f;

    PowerupEnum powerupType = PowerupEnum::TRIPLE_JUMP;

    void DescribeFields(engine::Fields& f) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    PowerupManager* GetPowerupManager() const;
    // Follows `manager`'s changes from now on; none hides the icon.
    void SetPowerupManager(PowerupManager* manager);

    // The icon's alpha with `remaining` seconds left at game time `now`.
    static float BlinkAlpha(float remaining, float now);

private:
    void OnPowerupStateChanged(PowerupEnum type, bool enabled);

    engine::Handle<PowerupManager> powerupManager_;
    engine::Handle<engine::Graphic> canvasRenderer_;
    engine::Event<PowerupEnum, bool>::Subscription subscription_;
};
