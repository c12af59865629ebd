#include "save/SaveComponents.h"

#include "platform/ComponentRegistry.h"
#include "save/SaveController.h"

void RegisterSaveComponents(engine::ComponentRegistry& registry) { registry.Register<SaveController>("SaveController"); }
