/*
 * Ties the filter component to the audio service: enabling registers it, disabling unregisters it,
 * and its cutoff is exposed as a described field.
 */
#include "platform/audio/AudioLowPassFilter.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/audio/Audio.h"

namespace engine {

void AudioLowPassFilter::DescribeFields(Fields& f) { f("cutoffFrequency", cutoffFrequency); }

void AudioLowPassFilter::OnEnable() { engine().Get<Audio>().Register(*this); }

void AudioLowPassFilter::OnDisable() { engine().Get<Audio>().Unregister(*this); }

} // namespace engine
