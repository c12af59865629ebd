#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

// Sizes the view to the screen: always 8 units wide, as tall as the screen's shape makes it;
// puts the rising spikes on its bottom edge and stretches the sky to cover tall screens.
class Scaling : public engine::ComponentOf<Scaling> {
public:
    static constexpr float orthoX = 4.0f;
    static constexpr float backgroundAspect = 1.4545455f;

    engine::Handle<engine::GameObject> doomSpikes;
    bool setup = false;

    void DescribeFields(engine::Fields& f) override;
    void Scale();
};
