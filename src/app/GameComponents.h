#pragma once

namespace engine {
class ComponentRegistry;
}

// Every component type of the engine and of the game, by the names scene and template files use:
// one call per system, each registering its own. The program registers these (and the sandbox's);
// game-level scene tests and benchmarks load scenes with them.
void RegisterGameComponents(engine::ComponentRegistry& registry);
