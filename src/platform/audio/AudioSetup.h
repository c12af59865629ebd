#pragma once

namespace engine {

class Engine;

// Picks where sound goes: SDL_mixer on the default device unless headless (or when no device
// opens, with a warning), the null backend otherwise. Call once at start-up, before scenes load.
// True when sound is heard.
bool SetUpAudio(Engine& engine, bool headless);

} // namespace engine
