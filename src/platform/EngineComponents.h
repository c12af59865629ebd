#pragma once

namespace engine {

class ComponentRegistry;

// The component types of every engine module (physics, render, UI, animation, audio), by the
// names scene files use.
void RegisterEngineComponents(ComponentRegistry& registry);

} // namespace engine
