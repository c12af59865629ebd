#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <vector>

namespace engine {
class Text;
}

// The points a kill earned, shown where the enemy fell: they rise a little and fade, then go.
// Real time drives it, so slow motion does not hold it on screen.
class ScorePopup : public engine::ComponentOf<ScorePopup> {
public:
    static constexpr const char* TEMPLATE = "UI/ScorePopup";
    static constexpr float RISE_PER_SECOND = 1.2f; // world units
    static constexpr float LIFETIME = 0.9f;        // seconds
    static constexpr float FADE_FROM = 0.5f;       // of the lifetime, when the fading starts

    // Creates the popup for `points` at `position`; none when the template is missing.
    static ScorePopup* Show(int points, engine::Vector3 position);

    void SetPoints(int points);
    void Update() override;

private:
    std::vector<engine::Text*> Labels() const;

    float age_ = 0;
};
