/*
 * Declares the call that registers the front end's components by name.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterFrontendComponents(engine::ComponentRegistry& registry);
