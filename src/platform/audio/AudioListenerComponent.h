#pragma once

#include "platform/Component.h"

namespace engine {

// Marks the object that hears, as scenes are authored (on the main camera). The game is a flat
// slice, so where it is changes nothing; the global volume is AudioListener::volume.
class AudioListenerComponent : public ComponentOf<AudioListenerComponent> {};

} // namespace engine
