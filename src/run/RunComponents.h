#pragma once

namespace engine {
class ComponentRegistry;
}

// The run's and the endless world's component types, by the names scene files use.
void RegisterRunComponents(engine::ComponentRegistry& registry);
