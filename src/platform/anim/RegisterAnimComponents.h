#pragma once

namespace engine {

class ComponentRegistry;

// Animator, LineRenderer and ParticleSystem, by those names in scene files.
void RegisterAnimComponents(ComponentRegistry& registry);

} // namespace engine
