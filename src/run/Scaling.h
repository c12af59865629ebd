#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

// Sizes the view to the screen: always 8 units wide, as tall as the screen's shape makes it;
// puts the rising spikes on its bottom edge and stretches the sky to cover tall screens. When the
// screen changes shape (a resized window) the view, the spikes and the sky follow at once.
class Scaling : public engine::ComponentOf<Scaling> {
public:
    static constexpr float orthoX = 4.0f;
    static constexpr float backgroundAspect = 1.4545455f;

    engine::Handle<engine::GameObject> doomSpikes;
    bool setup = false;

    void DescribeFields(engine::Fields& f) override;
    void Scale();
    // Follows a screen that changed shape since the last scaling; the rig stays where the run has it.
    void Update() override;

private:
    // Half the view's height for the screen's shape.
    float SizeForScreen() const;
    void ApplySize(float size);
    void PlaceSpikesAndSky(float size);

    engine::Vector2 scaledFor_{};
    engine::Vector3 authoredSkyScale_{1, 1, 1};
    bool skyScaleKnown_ = false;
};
