#pragma once

namespace engine {
class ComponentRegistry;
}

// Makes the save module's components known to scene and template files.
void RegisterSaveComponents(engine::ComponentRegistry& registry);
