#pragma once

namespace engine {
class ComponentRegistry;
}

// Every component type of the engine's modules and of the game, by the names scene and template
// files use: what the program registers, and what game-level scene tests load scenes with.
void RegisterGameComponents(engine::ComponentRegistry& registry);
