/*
 * Answers draw calls without producing pixels and, while recording is on, appends one record for
 * each non-empty call. BeginFrame empties the records and EndFrame leaves them, so a frame's draws
 * can be read until the next one begins.
 */
#include "platform/render/NullRenderBackend.h"

#include "platform/Log.h"

namespace engine {

void NullRenderBackend::BeginFrame(SDL_Color) { draws_.clear(); }

std::unique_ptr<Texture> NullRenderBackend::CreateTexture(SDL_Surface* surface)
{
    // A null surface gives a texture of size 0 by 0.
    return std::make_unique<Texture>(nullptr, surface ? surface->w : 0, surface ? surface->h : 0);
}

void NullRenderBackend::DrawTexture(const Texture& texture, const SDL_Rect& source, const ScreenQuad& dest,
                                    SDL_Color tint)
{
    if (recording_)
        draws_.push_back({&texture, source, dest, tint});
}

void NullRenderBackend::DrawTriangles(const Texture* texture, std::span<const SDL_Vertex> vertices,
                                      std::span<const int> indices)
{
    if (!recording_ || vertices.empty())
        return;
    // Only the first four vertices are kept, as a sample of the batch, and the indices are
    // ignored. With three vertices, the last corner repeats vertex 2.
    ScreenQuad q{};
    for (int i = 0; i < 4; ++i)
        q.corners[i] = vertices[std::min<std::size_t>(i, vertices.size() - 1)].position;
    draws_.push_back({texture, {}, q, vertices[0].color});
}

void NullRenderBackend::FillRect(const SDL_FRect& r, SDL_Color color)
{
    if (recording_)
        draws_.push_back(
            {nullptr, {}, {{{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}}, color});
}

bool NullRenderBackend::SaveLastFrame(const std::string& path)
{
    Log::Error("[Renderer] no picture to save to " + path +
               ": nothing is drawn without a display "
               "or the software renderer");
    return false;
}

} // namespace engine
