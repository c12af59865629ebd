/*
 * Passes one registry through each module's registration function in turn. Should two modules
 * register the same name, the later call's factory replaces the earlier one.
 */
#include "platform/EngineComponents.h"

#include "platform/anim/RegisterAnimComponents.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderSetup.h"
#include "platform/ui/UiSetup.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry)
{
    RegisterPhysicsComponents(registry);
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    RegisterAnimComponents(registry);
    RegisterAudioComponents(registry);
}

} // namespace engine
