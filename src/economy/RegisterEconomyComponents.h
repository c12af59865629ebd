#pragma once

namespace engine {
class ComponentRegistry;
}

// PlayerCosmetics, SkinPreview, CosmeticGallery: the names scene and template files use.
void RegisterEconomyComponents(engine::ComponentRegistry& registry);
