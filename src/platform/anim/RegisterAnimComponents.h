#pragma once

namespace engine {

class ComponentRegistry;

// Animator, LineRenderer, TrailRenderer, ParticleSystem and the showcase's SpinnerShowcase, by
// those names in scene files.
void RegisterAnimComponents(ComponentRegistry& registry);

} // namespace engine
