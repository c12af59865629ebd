/*
 * Keeps one icon in step with a powerup in two ways. The manager's event switches the game object
 * on and off, while Update rewrites the graphic's alpha each frame from the time remaining.
 * SetPowerupManager must be called to connect the icon; until then Update does nothing.
 */
#include "run/ActivePowerupIndicator.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "run/PowerupManager.h"

#include <cmath>

namespace {

// Runs from 0 up to `length` and back down, repeating.
float PingPong(float t, float length)
{
    if (length <= 0.0f)
        return 0.0f;
    // Folds t into one there-and-back cycle: with length 1, t = 1.5 gives cycle 1.5 and a result
    // of 0.5, on the way down.
    const float cycle = std::fmod(std::fabs(t), 2.0f * length);
    return length - std::fabs(cycle - length);
}

} // namespace

void ActivePowerupIndicator::DescribeFields(engine::Fields& f) { f("powerupType", powerupType); }

void ActivePowerupIndicator::Awake() { canvasRenderer_ = GetComponent<engine::Graphic>(); }

float ActivePowerupIndicator::BlinkAlpha(float remaining, float now)
{
    if (remaining > TIME_BEFORE_INDICATOR_BLINK)
        return 1.0f;
    // The interval shrinks linearly with the time left: 5 s gives 1.2, 2.5 s gives 1.0 and 0 s
    // gives 0.8.
    const float length =
        MIN_BLINK_INTERVAL + (MAX_BLINK_INTERVAL - MIN_BLINK_INTERVAL) * remaining / TIME_BEFORE_INDICATOR_BLINK;
    // The wave peaks above 1 at the slow end; the screen shows that as fully opaque.
    return std::fmin(1.0f, PingPong(now, length));
}

void ActivePowerupIndicator::Update()
{
    PowerupManager* manager = powerupManager_.get();
    engine::Graphic* graphic = canvasRenderer_.get();
    if (!manager || !graphic)
        return;
    graphic->color.a = BlinkAlpha(manager->TimeRemaining(powerupType), engine().time().timeSinceLevelLoad());
}

PowerupManager* ActivePowerupIndicator::GetPowerupManager() const { return powerupManager_.get(); }

void ActivePowerupIndicator::SetPowerupManager(PowerupManager* manager)
{
    // Dropping the old subscription first keeps a previous manager from still switching the icon.
    subscription_ = {};
    powerupManager_ = manager;
    if (!manager) {
        gameObject().SetActive(false);
        return;
    }
    subscription_ = manager->PowerupStateChanged.Subscribe(
        [this](PowerupEnum type, bool enabled) { OnPowerupStateChanged(type, enabled); });
    // The event reports only changes, so a powerup already running must be picked up here.
    gameObject().SetActive(manager->IsActive(powerupType));
}

void ActivePowerupIndicator::OnPowerupStateChanged(PowerupEnum type, bool enabled)
{
    if (type == powerupType)
        gameObject().SetActive(enabled);
}

void ActivePowerupIndicator::OnDestroy()
{
    subscription_ = {};
    powerupManager_ = nullptr;
}
