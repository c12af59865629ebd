#pragma once

namespace engine {
class ComponentRegistry;
}

// The enemies' and the shurikens' component types, by the names scene files use.
void RegisterCombatComponents(engine::ComponentRegistry& registry);
