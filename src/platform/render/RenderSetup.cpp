/*
 * Chooses the backend at startup, gives it to the render system, and at exit has that system write
 * the screenshot. Each failure steps down to a simpler way of drawing: window, then software
 * surface, then null backend, so the engine has a backend whatever happens.
 */
#include "platform/render/RenderSetup.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

namespace {

std::unique_ptr<RenderBackend> OffScreen(const RenderOptions& options, SDL_Point size)
{
    std::unique_ptr<RenderBackend> backend;
    // A failed software renderer comes back null and drops through to the null backend, so the
    // result is never null.
    if (options.screenshot)
        backend = SdlRenderBackend::CreateSoftware(size.x, size.y);
    if (!backend)
        backend = std::make_unique<NullRenderBackend>(size.x, size.y);
    // Off screen the program lays out the same phone a window of that size would show.
    backend->SetPhoneShaped(true);
    return backend;
}

} // namespace

bool SetUpRendering(Engine& engine, const RenderOptions& options)
{
    RenderSystem& render = engine.Get<RenderSystem>();
    const SDL_Point size = options.windowSize.value_or(SDL_Point{540, 960});
    if (options.headless) {
        render.SetBackend(OffScreen(options, size));
        return true;
    }
    if (auto window = Window::Open({size.x, size.y, "Quor"})) {
        // If no renderer can be made for the window, the window is destroyed at the end of this
        // block and control goes on to the off-screen path.
        if (auto backend = SdlRenderBackend::CreateForWindow(window->sdl())) {
            // Keeping frames costs a read-back per frame, so it is on only when a screenshot is
            // wanted.
            backend->RetainFrames(options.screenshot.has_value());
            backend->SetPhoneShaped(true);
            render.SetBackend(std::move(backend));
            render.AttachWindow(std::move(window));
            return true;
        }
    }
    Log::Warning("[RenderSystem] no window: drawing off-screen instead");
    render.SetBackend(OffScreen(options, size));
    return false;
}

bool FinishRendering(Engine& engine, const RenderOptions& options)
{
    if (!options.screenshot)
        return true;
    return engine.Get<RenderSystem>().SaveScreenshot(*options.screenshot);
}

void RegisterRenderComponents(ComponentRegistry& registry)
{
    registry.Register<Camera>("Camera");
    registry.Register<SpriteRenderer>("SpriteRenderer");
}

} // namespace engine
