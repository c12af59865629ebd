#pragma once

#include "platform/render/RenderBackend.h"

#include <span>
#include <vector>

namespace engine {

// Where a world-space draw falls in the frame: sorting layer, then order in layer, then depth
// (greater z is farther from the camera and draws first), then the order of submission.
struct DrawKey {
    int layer = 0;
    int order = 0;
    float depth = 0;
};

// The frame's world draws, collected from every renderer and drawn sorted in one go. Textures
// must outlive the list's Submit (sprites hold theirs; particle and line systems keep theirs).
class DrawList {
public:
    void Clear();

    void AddTexture(const DrawKey& key, const Texture& texture, const SDL_Rect& source, const ScreenQuad& dest,
                    SDL_Color tint);
    // Copies the vertices and indices; an empty index list draws the vertices as a triangle list.
    void AddTriangles(const DrawKey& key, const Texture* texture, std::span<const SDL_Vertex> vertices,
                      std::span<const int> indices = {});
    void AddFill(const DrawKey& key, const SDL_FRect& rect, SDL_Color color);

    // Draws everything in key order, submissions with equal keys in the order they came.
    void Submit(RenderBackend& backend);

    std::size_t size() const { return commands_.size(); }

private:
    enum class Kind { Texture, Triangles, Fill };
    struct Command {
        DrawKey key;
        int sequence;
        Kind kind;
        const Texture* texture;
        SDL_Rect source;
        ScreenQuad dest;
        SDL_Color color;
        int firstVertex, vertexCount, firstIndex, indexCount;
    };

    std::vector<Command> commands_;
    std::vector<const Command*> sorted_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
