#include "economy/RegisterEconomyComponents.h"

#include "economy/CosmeticGallery.h"
#include "economy/PlayerCosmetics.h"
#include "economy/SkinPreview.h"
#include "platform/ComponentRegistry.h"

void RegisterEconomyComponents(engine::ComponentRegistry& registry)
{
    registry.Register<PlayerCosmetics>("PlayerCosmetics");
    registry.Register<SkinPreview>("SkinPreview");
    registry.Register<CosmeticGallery>("CosmeticGallery");
}
