#pragma once

#include "platform/render/DrawList.h"

namespace engine {

// Lets code written against a backend (sliced sprites, text) add to the world's sorted list
// instead, all under one key: how a world-space canvas joins the sprites around it.
class DrawListTarget final : public RenderBackend {
public:
    DrawListTarget(RenderBackend& backend, DrawList& list, DrawKey key) : backend_(backend), list_(list), key_(key) {}

    const char* name() const override { return "draw list"; }
    SDL_Point outputSize() const override { return backend_.outputSize(); }
    bool drawsPixels() const override { return backend_.drawsPixels(); }
    void BeginFrame(SDL_Color) override {}
    void EndFrame() override {}
    std::unique_ptr<Texture> CreateTexture(SDL_Surface* surface) override { return backend_.CreateTexture(surface); }
    void DrawTexture(const Texture& texture, const SDL_Rect& source, const ScreenQuad& dest, SDL_Color tint) override
    {
        list_.AddTexture(key_, texture, source, dest, tint);
    }
    void DrawTriangles(const Texture* texture, std::span<const SDL_Vertex> vertices,
                       std::span<const int> indices) override
    {
        list_.AddTriangles(key_, texture, vertices, indices);
    }
    void FillRect(const SDL_FRect& rect, SDL_Color color) override { list_.AddFill(key_, rect, color); }
    void SetClip(const SDL_Rect*) override {} // world canvases are not clipped
    bool SaveLastFrame(const std::string&) override { return false; }

private:
    RenderBackend& backend_;
    DrawList& list_;
    DrawKey key_;
};

} // namespace engine
