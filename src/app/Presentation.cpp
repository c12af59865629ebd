#include "app/GameHooks.h"

#include "platform/Engine.h"

void SetUpPresentation(engine::Engine& engine, const Options& options) {}

void FinishPresentation(engine::Engine& engine, const Options& options) {}
