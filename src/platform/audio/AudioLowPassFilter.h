#pragma once

#include "platform/Component.h"

namespace engine {

// Muffles everything heard while it is enabled: a low-pass on the mixed output at
// cutoffFrequency Hz (22000 is open, 1500 is the slow-motion muffle). With several filters
// enabled the lowest cutoff wins. Changes are heard within the frame.
class AudioLowPassFilter : public ComponentOf<AudioLowPassFilter> {
public:
    float cutoffFrequency = 22000.0f;

    void DescribeFields(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
