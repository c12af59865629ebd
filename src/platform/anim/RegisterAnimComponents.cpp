/*
 * Ties five component types to the strings they are looked up by; the strings are independent of
 * the class names, so renaming a class need not touch scene files, but changing a string does.
 */
#include "platform/anim/RegisterAnimComponents.h"

#include "platform/ComponentRegistry.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SpinnerShowcase.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& registry)
{
    registry.Register<Animator>("Animator");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<SpinnerShowcase>("SpinnerShowcase");
    registry.Register<TrailRenderer>("TrailRenderer");
}

} // namespace engine
