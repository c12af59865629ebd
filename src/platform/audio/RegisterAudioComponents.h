#pragma once

namespace engine {

class ComponentRegistry;

// AudioSource, AudioLowPassFilter and AudioListener, by those names in scene files.
void RegisterAudioComponents(ComponentRegistry& registry);

} // namespace engine
