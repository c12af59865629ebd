#pragma once

#include "platform/render/RenderBackend.h"

#include <vector>

namespace engine {

// Draws nothing: headless runs and tests. It can remember what it was asked to draw so that a
// test can check the draw order without looking at pixels.
class NullRenderBackend final : public RenderBackend {
public:
    struct DrawRecord {
        const Texture* texture; // null for fills and untextured triangles
        SDL_Rect source;
        ScreenQuad dest;
        SDL_Color tint;
    };

    NullRenderBackend(int width = 540, int height = 960) : size_{width, height} {}

    const char* name() const override { return "null"; }
    SDL_Point outputSize() const override
    {
        const SDL_Rect screen = screenRect();
        return {screen.w, screen.h};
    }
    SDL_Point surfaceSize() const override { return size_; }
    SDL_Rect screenRect() const override { return ScreenOn(size_); }
    bool drawsPixels() const override { return false; }
    bool wantsDraws() const override { return recording_; }
    void BeginFrame(SDL_Color clear) override;
    void EndFrame() override { ++framesDrawn_; }
    std::unique_ptr<Texture> CreateTexture(SDL_Surface* surface) override;
    void DrawTexture(const Texture& texture, const SDL_Rect& source, const ScreenQuad& dest, SDL_Color tint) override;
    void DrawTriangles(const Texture* texture, std::span<const SDL_Vertex> vertices,
                       std::span<const int> indices) override;
    void FillRect(const SDL_FRect& rect, SDL_Color color) override;
    void SetClip(const SDL_Rect*) override {}
    bool SaveLastFrame(const std::string& path) override;

    void Resize(int width, int height) { size_ = {width, height}; }
    void SetRecording(bool on) { recording_ = on; }
    // What was drawn since the last BeginFrame, in order.
    const std::vector<DrawRecord>& draws() const { return draws_; }

private:
    SDL_Point size_;
    bool recording_ = false;
    std::vector<DrawRecord> draws_;
};

} // namespace engine
