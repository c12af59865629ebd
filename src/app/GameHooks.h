#pragma once

#include "app/CommandLine.h"

#include <string>

namespace engine {
class ComponentRegistry;
class Engine;
} // namespace engine

// Where the modules plug into the program, one file each, so adding a module touches one place.

// Registration.cpp: every module's component types, so that scene and template files can name them.
void RegisterAllComponents(engine::ComponentRegistry& registry);

// Startup.cpp: game-wide start-up before the first scene (the record, services), and the quit
// handling (saving) that runs when the program stops for any reason.
void StartUpGame(engine::Engine& engine, const Options& options);
void ShutDownGame(engine::Engine& engine);
// The scene the program starts in when --scene does not say.
std::string DefaultFirstScene(engine::Engine& engine);

// Presentation.cpp: a window, or the software renderer without a display, and the screenshot
// taken after the last frame (false when a screenshot was asked for and could not be written).
void SetUpPresentation(engine::Engine& engine, const Options& options);
bool FinishPresentation(engine::Engine& engine, const Options& options);
