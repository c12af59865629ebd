/*
 * Declares the call that registers the mission components with a registry.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterMissionComponents(engine::ComponentRegistry& registry);
