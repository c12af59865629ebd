#pragma once

#include "platform/render/RenderBackend.h"

#include <unordered_map>

namespace engine {

// Draws with SDL's renderer: into a window (accelerated where the machine has it) or into an
// off-screen surface with SDL's software renderer, which needs no display at all. The drawing
// code is the same for both; only where the pixels end up differs.
class SdlRenderBackend final : public RenderBackend {
public:
    // An off-screen surface of the given size; nullptr (and a logged error) if SDL refuses.
    static std::unique_ptr<SdlRenderBackend> CreateSoftware(int width, int height);
    // Draws into the window; nullptr (and a logged error) if no renderer can be made for it.
    static std::unique_ptr<SdlRenderBackend> CreateForWindow(SDL_Window* window);

    ~SdlRenderBackend() override;

    const char* name() const override { return surface_ ? "software" : "window"; }
    SDL_Point outputSize() const override;
    SDL_Point surfaceSize() const override;
    SDL_Rect screenRect() const override { return ScreenOn(surfaceSize()); }
    bool drawsPixels() const override { return true; }
    void BeginFrame(SDL_Color clear) override;
    void EndFrame() override;
    std::unique_ptr<Texture> CreateTexture(SDL_Surface* surface) override;
    void DrawTexture(const Texture& texture, const SDL_Rect& source, const ScreenQuad& dest, SDL_Color tint) override;
    void DrawTriangles(const Texture* texture, std::span<const SDL_Vertex> vertices,
                       std::span<const int> indices) override;
    void FillRect(const SDL_FRect& rect, SDL_Color color) override;
    void SetClip(const SDL_Rect* clip) override;
    void RetainFrames(bool retain) override { retainFrames_ = retain; }
    bool SaveLastFrame(const std::string& path) override;

    SDL_Renderer* sdl() const { return renderer_; }
    // The software target (nullptr on a window): the finished frame's pixels, for tests.
    SDL_Surface* surface() const { return surface_; }
    // Resampled copies kept for the software path.
    std::size_t resampleCount() const { return resamples_.size(); }

private:
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {}
    SDL_Surface* ReadFrame() const;
    // The software path: upright draws become plain blits of a copy resampled (and mirrored) to
    // the size drawn, which SDL blends far faster than it scales.
    bool DrawResampled(const Texture& texture, const SDL_Rect& source, const SDL_Rect& dest, int flip, SDL_Color tint);
    void ForgetUnusedResamples();

    struct ResampleKey {
        const Texture* texture;
        int x, y, w, h, width, height, flip;
        bool operator==(const ResampleKey&) const = default;
    };
    struct ResampleHash {
        std::size_t operator()(const ResampleKey& k) const;
    };
    struct Resample {
        std::unique_ptr<Texture> texture;
        int lastUsedFrame = 0;
    };
    std::unordered_map<ResampleKey, Resample, ResampleHash> resamples_;

    SDL_Renderer* renderer_;
    // Textures made here hold it weakly: it goes before the renderer does.
    std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
    SDL_Surface* surface_;            // owned; software target only
    SDL_Surface* retained_ = nullptr; // owned; the window's last frame when frames are retained
    bool retainFrames_ = false;
};

} // namespace engine
