/*
 * Gathers the registration calls of the separate modules into one, so that callers fill a registry
 * in a single step.
 */
#include "frontend/GameComponents.h"

#include "economy/RegisterEconomyComponents.h"
#include "frontend/FrontendComponents.h"
#include "platform/ComponentRegistry.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderSetup.h"
#include "platform/ui/UiSetup.h"
#include "run/RunComponents.h"
#include "save/SaveComponents.h"
#include "services/ServicesComponents.h"

void RegisterGameComponents(engine::ComponentRegistry& registry)
{
    // The engine's modules come first, then the game's. A module with components of its own adds
    // its call to this list; otherwise scenes that name those components cannot be built from this
    // registry.
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterRenderComponents(registry);
    engine::RegisterUiComponents(registry);
    engine::RegisterAnimComponents(registry);
    engine::RegisterAudioComponents(registry);
    RegisterEconomyComponents(registry);
    RegisterServicesComponents(registry);
    RegisterSaveComponents(registry);
    RegisterRunComponents(registry);
    RegisterFrontendComponents(registry);
}
