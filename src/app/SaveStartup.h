#pragma once

namespace engine {
class Engine;
}

// Brings the player's record in before the first scene: registers the save controller on an
// object that survives scene loads and runs DataManager's Init on it. Quitting saves through the
// data manager's quit handling.
void StartUpSavedRecord(engine::Engine& engine);
