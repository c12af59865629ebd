#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/LowPassFilter.h"
#include "platform/audio/PcmBuffer.h"

#include <vector>

namespace engine {

// What the voices sound like together over the next `frames` frames from where each one is:
// each at its volume and pitch (nearest-sample stepping), looping ones wrapping, summed and
// saturated, then the listener's gain and the low-pass filter, as the device would hear them.
// Lets headless runs and tests listen to the whole chain without a sound card.
PcmBuffer Mixdown(const std::vector<const Voice*>& voices, std::size_t frames, float listenerVolume,
                  LowPassFilter& filter);

} // namespace engine
