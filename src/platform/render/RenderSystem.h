#pragma once

#include "platform/Subsystem.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Gui.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Window.h"

#include <memory>
#include <vector>

namespace engine {

class Camera;
class Engine;
class Renderer;

// Draws the frame: the world through its cameras in the render phase, then the GUI pass, then
// shows it. Holds the backend and everything made for it (textures, glyphs, text blocks). Until
// the program picks a backend it draws nothing, with a 540 x 960 screen for layout.
class RenderSystem final : public Subsystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    // Replaces the backend. Sprites and text made for the old one are dropped, so pick it before
    // loading scenes.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    // Pumps the window's events into the engine's input each frame; closing it quits.
    void AttachWindow(std::unique_ptr<Window> window);

    RenderBackend& backend() { return *backend_; }
    SpriteLibrary& sprites() { return *sprites_; }
    FontLibrary& fonts() { return *fonts_; }
    TextRenderer& text() { return *text_; }
    SortingLayers& sortingLayers() { return layers_; }
    Gui& gui() { return gui_; }
    Window* window() const { return window_.get(); }

    SDL_Point screenSize() const;
    Camera* mainCamera() const;
    // True between the start of the GUI phase and the frame being shown.
    bool inGuiPass() const { return inGuiPass_; }

    // Renderers and cameras enlist while enabled on an active object.
    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    std::size_t rendererCount() const { return renderers_.size(); }

    // The last frame as PNG: needs the software backend, or a window told to keep its frames.
    bool SaveScreenshot(const std::string& path);

    void OnPhase(FramePhase phase) override;

private:
    void PumpWindow();
    void DrawWorld();
    void ResetResources();
    void LoadSortingLayers();

    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<TextRenderer> text_;
    SortingLayers layers_;
    Gui gui_;
    DrawList list_;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    bool inGuiPass_ = false;
    bool frameOpen_ = false;
};

} // namespace engine
