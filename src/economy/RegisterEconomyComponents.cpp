#include "economy/RegisterEconomyComponents.h"

#include "economy/CosmeticGallery.h"
#include "platform/ComponentRegistry.h"

void RegisterEconomyComponents(engine::ComponentRegistry& registry)
{
    registry.Register<CosmeticGallery>("CosmeticGallery");
}
