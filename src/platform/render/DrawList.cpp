/*
 * Collects draw calls as commands, then sorts pointers to them and replays them on a backend.
 * Vertices and indices of all triangle batches share two arrays, and each command holds the
 * offsets and counts of its own part. Submit leaves the commands in place, so Clear has to come
 * before the next frame's draws or the old ones are drawn again.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

namespace engine {

void DrawList::Clear()
{
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawList::AddTexture(const DrawKey& key, const Texture& texture, const SDL_Rect& source, const ScreenQuad& dest,
                          SDL_Color tint)
{
    // The sequence number is the list's size before the push, so it grows by one with each
    // command.
    commands_.push_back({key, int(commands_.size()), Kind::Texture, &texture, source, dest, tint, 0, 0, 0, 0});
}

void DrawList::AddTriangles(const DrawKey& key, const Texture* texture, std::span<const SDL_Vertex> vertices,
                            std::span<const int> indices)
{
    if (vertices.empty())
        return;
    // Offsets are taken before the arrays grow, and stay right when growth moves the storage, as
    // pointers would not. After a batch of 4 vertices the next has firstVertex 4, yet its indices
    // still count from 0, because Submit hands over only that batch's subspan.
    Command c{key,
              int(commands_.size()),
              Kind::Triangles,
              texture,
              {},
              {},
              {},
              int(vertices_.size()),
              int(vertices.size()),
              int(indices_.size()),
              int(indices.size())};
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    commands_.push_back(c);
}

void DrawList::AddFill(const DrawKey& key, const SDL_FRect& r, SDL_Color color)
{
    commands_.push_back({key,
                         int(commands_.size()),
                         Kind::Fill,
                         nullptr,
                         {},
                         {{{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}},
                         color,
                         0,
                         0,
                         0,
                         0});
}

void DrawList::Submit(RenderBackend& backend)
{
    // These pointers lead into commands_, so no command may be added until the loop below is done.
    sorted_.clear();
    sorted_.reserve(commands_.size());
    for (const auto& c : commands_)
        sorted_.push_back(&c);
    std::sort(sorted_.begin(), sorted_.end(), [](const Command* x, const Command* y) {
        if (x->key.layer != y->key.layer)
            return x->key.layer < y->key.layer;
        if (x->key.order != y->key.order)
            return x->key.order < y->key.order;
        if (x->key.depth != y->key.depth)
            return x->key.depth > y->key.depth;
        // std::sort does not keep equal elements in order; the sequence number settles ties.
        return x->sequence < y->sequence;
    });
    for (const Command* c : sorted_) {
        switch (c->kind) {
        case Kind::Texture: backend.DrawTexture(*c->texture, c->source, c->dest, c->color); break;
        case Kind::Triangles:
            backend.DrawTriangles(c->texture, std::span(vertices_).subspan(c->firstVertex, c->vertexCount),
                                  std::span(indices_).subspan(c->firstIndex, c->indexCount));
            break;
        case Kind::Fill: {
            const auto& p = c->dest.corners;
            // Corners 0 and 2 are opposite, so they give back the rectangle: (10, 20) and (40, 60)
            // make a width of 30 and a height of 40.
            backend.FillRect({p[0].x, p[0].y, p[2].x - p[0].x, p[2].y - p[0].y}, c->color);
            break;
        }
        }
    }
}

} // namespace engine
