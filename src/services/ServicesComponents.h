#pragma once

namespace engine {
class ComponentRegistry;
}

// AudioManager, MuteLogic, RecordingToggleButton, LocalizedText, LocalizedTextMesh and
// LocalizationButton, by those names in scene files.
void RegisterServicesComponents(engine::ComponentRegistry& registry);
