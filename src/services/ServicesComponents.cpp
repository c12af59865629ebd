#include "services/ServicesComponents.h"

#include "platform/ComponentRegistry.h"
#include "services/AudioManager.h"
#include "services/LocalizationButton.h"
#include "services/LocalizedText.h"
#include "services/LocalizedTextMesh.h"
#include "services/MuteLogic.h"
#include "services/RecordingToggleButton.h"

void RegisterServicesComponents(engine::ComponentRegistry& registry)
{
    registry.Register<AudioManager>("AudioManager");
    registry.Register<MuteLogic>("MuteLogic");
    registry.Register<RecordingToggleButton>("RecordingToggleButton");
    registry.Register<LocalizedText>("LocalizedText");
    registry.Register<LocalizedTextMesh>("LocalizedTextMesh");
    registry.Register<LocalizationButton>("LocalizationButton");
}
