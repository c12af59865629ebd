#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

// Scales a screen canvas so that layouts authored at a reference resolution fit any screen: the
// scale follows the width (match 0), the height (match 1) or a blend between them, taken on a
// logarithmic scale so that doubling and halving balance.
class CanvasScaler : public ComponentOf<CanvasScaler> {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;

    void DescribeFields(Fields& f) override;
    float ScaleFactor(float screenWidth, float screenHeight) const;
};

} // namespace engine
