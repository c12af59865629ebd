/*
 * Translates the command-line options into the engine's render settings, afresh for set-up and
 * again for finishing, so both calls need the same options for the settings to agree.
 */
#include "app/GameHooks.h"

#include "platform/Engine.h"
#include "platform/audio/AudioSetup.h"
#include "platform/render/RenderSetup.h"

namespace {

engine::RenderOptions RenderOptionsFrom(const Options& options)
{
    engine::RenderOptions r;
    r.headless = options.headless;
    // With no path given, the field keeps its default.
    if (!options.screenshot.empty())
        r.screenshot = options.screenshot.string();
    r.windowSize = SDL_Point{options.windowWidth, options.windowHeight};
    return r;
}

} // namespace

void SetUpPresentation(engine::Engine& engine, const Options& options)
{
    engine::SetUpRendering(engine, RenderOptionsFrom(options));
    engine::SetUpAudio(engine, options.headless);
}

bool FinishPresentation(engine::Engine& engine, const Options& options)
{
    return engine::FinishRendering(engine, RenderOptionsFrom(options));
}
