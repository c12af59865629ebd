/*
 * Ties the audio component types to the names they are registered under; AudioListenerComponent
 * goes by AudioListener, so string and class name differ there.
 */
#include "platform/audio/RegisterAudioComponents.h"

#include "platform/ComponentRegistry.h"
#include "platform/audio/AudioListenerComponent.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioSource.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry)
{
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioLowPassFilter>("AudioLowPassFilter");
    registry.Register<AudioListenerComponent>("AudioListener");
}

} // namespace engine
