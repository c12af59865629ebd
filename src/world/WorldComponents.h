#pragma once

namespace engine {
class ComponentRegistry;
}

// The world's component types (chunks, spawners, collectables), by the names scene files use.
void RegisterWorldComponents(engine::ComponentRegistry& registry);
