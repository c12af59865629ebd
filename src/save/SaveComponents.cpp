/*
 * Ties each component type of the save module to the name scene and template files use for it; a
 * changed string would no longer match the name in those files.
 */
#include "save/SaveComponents.h"

#include "platform/ComponentRegistry.h"
#include "save/CloudSyncButton.h"
#include "save/CloudSyncController.h"
#include "save/SaveChoice.h"
#include "save/SaveConflictDialog.h"
#include "save/SaveController.h"

void RegisterSaveComponents(engine::ComponentRegistry& registry)
{
    registry.Register<SaveController>("SaveController");
    registry.Register<CloudSyncController>("CloudSyncController");
    registry.Register<CloudSyncButton>("CloudSyncButton");
    registry.Register<SaveConflictDialog>("SaveConflictDialog");
    registry.Register<SaveChoice>("SaveChoice");
}
