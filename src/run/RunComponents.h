#pragma once

namespace engine {
class ComponentRegistry;
}

// The run's component types, by the names scene files use.
void RegisterRunComponents(engine::ComponentRegistry& registry);
