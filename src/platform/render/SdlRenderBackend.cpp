/*
 * Draws with an SDL renderer that targets either a surface in memory or a window. A non-null
 * surface_ marks the first kind and decides three things: textures keep a copy of their pixels,
 * upright sprites are drawn from cached resampled copies, and screenshots read the surface itself
 * rather than a retained frame. BeginFrame sets the viewport and blend mode that the drawing calls
 * rely on, so it must come before them. EndFrame finishes the frame and advances framesDrawn_, the
 * clock by which unused resamples are dropped.
 */
#include "platform/render/SdlRenderBackend.h"

#include "platform/Log.h"
#include "platform/render/ImageLibrary.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Counted in finished frames. The sweep runs every 30 frames, so an unused copy goes 91 to 120
// frames after its last use.
constexpr int kForgetResamplesAfterFrames = 90;
constexpr std::size_t kMaxResamples = 4096;

// Mirrors an ARGB8888 surface in place.
void Mirror(SDL_Surface* s, bool horizontal, bool vertical)
{
    auto* rows = static_cast<Uint8*>(s->pixels);
    if (horizontal)
        for (int y = 0; y < s->h; ++y) {
            // Rows are found by pitch because they may be padded; whole 32-bit pixels are
            // reversed, so channels keep their order.
            auto* row = reinterpret_cast<Uint32*>(rows + y * s->pitch);
            std::reverse(row, row + s->w);
        }
    // Swaps rows from the outside in, stopping at half the height; the middle row of an odd height
    // stays where it is.
    if (vertical)
        for (int y = 0; y < s->h / 2; ++y)
            std::swap_ranges(rows + y * s->pitch, rows + y * s->pitch + s->w * 4, rows + (s->h - 1 - y) * s->pitch);
}

// SDL keeps these values on the texture until they change, so they are set before every copy or
// the last tint would carry over.
void ApplyTint(const Texture& texture, SDL_Color tint)
{
    SDL_SetTextureColorMod(texture.sdl(), tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture.sdl(), tint.a);
}

} // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateSoftware(int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("[Renderer] cannot make a software surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("[Renderer] cannot make the software renderer: ") + SDL_GetError());
        // The software renderer does not own its surface, so the surface has to be freed
        // separately.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateForWindow(SDL_Window* window)
{
    // SDL reads this hint as each texture is created, so it must be set before any are made; "1"
    // asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(std::string("[Renderer] cannot make a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    Log::Info(std::string("[Renderer] window drawn by ") + (info.name ? info.name : "?"));
    // surface_ is null even when the window fell back to SDL's software renderer, so such a window
    // still follows the window paths.
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr));
}

SdlRenderBackend::~SdlRenderBackend()
{
    // Cached textures go while their renderer still exists. The surface is freed after the
    // renderer that draws into it.
    resamples_.clear();
    alive_.reset();
    SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
    if (retained_)
        SDL_FreeSurface(retained_);
}

SDL_Point SdlRenderBackend::surfaceSize() const
{
    SDL_Point size{0, 0};
    SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
    return size;
}

// The size of the screen between the bars, which layout uses; surfaceSize covers the bars as well.
SDL_Point SdlRenderBackend::outputSize() const
{
    const SDL_Rect screen = screenRect();
    return {screen.w, screen.h};
}

void SdlRenderBackend::BeginFrame(SDL_Color clear)
{
    // The screen is found again every frame: a window resized a moment ago is laid out anew.
    const SDL_Point surface = surfaceSize();
    const SDL_Rect screen = ScreenOn(surface);
    // Bars exist when the screen does not fill the surface, as with a 540 x 960 screen on a 1000 x
    // 960 surface.
    const bool bars = screen.w != surface.x || screen.h != surface.y;
    SDL_RenderSetViewport(renderer_, nullptr);
    // A clip left over from the last frame would cut into the background fill below.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    // Every drawing call after this one is relative to the screen and stays inside it.
    SDL_RenderSetViewport(renderer_, &screen);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    // SDL_RenderClear ignores the viewport and would paint over the black bars, so with bars the
    // background is a filled rectangle, placed relative to the viewport.
    if (bars) {
        const SDL_Rect all{0, 0, screen.w, screen.h};
        SDL_RenderFillRect(renderer_, &all);
    } else {
        SDL_RenderClear(renderer_);
    }
    // FillRect and other plain-coloured draws need blending for translucent colours to show what
    // is beneath.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::EndFrame()
{
    // SDL queues its draws; flushing carries them out, so the surface holds the finished frame.
    SDL_RenderFlush(renderer_);
    // The read must come before the present, after which the back buffer's contents are undefined.
    // An in-memory surface keeps its frame and needs no copy.
    if (retainFrames_ && !surface_) {
        if (retained_)
            SDL_FreeSurface(retained_);
        retained_ = ReadFrame();
    }
    SDL_RenderPresent(renderer_);
    ++framesDrawn_;
    if (framesDrawn_ % 30 == 0)
        ForgetUnusedResamples();
}

// Only reads the surface, which stays the caller's to free. Returns null for a null surface or
// when SDL cannot make the texture.
std::unique_ptr<Texture> SdlRenderBackend::CreateTexture(SDL_Surface* surface)
{
    if (!surface)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) {
        Log::Error(std::string("[Renderer] cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The software renderer resamples from a copy of its own (its textures' pixels are private).
    SDL_Surface* pixels = surface_ ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    return std::make_unique<Texture>(texture, surface->w, surface->h, pixels, alive_);
}

void SdlRenderBackend::DrawTexture(const Texture& texture, const SDL_Rect& source, const ScreenQuad& dest,
                                   SDL_Color tint)
{
    if (!texture.sdl() || tint.a == 0)
        return;
    // Corners run top left, top right, bottom right, bottom left of the image, wherever they land
    // on the screen.
    const auto& c = dest.corners;
    if (IsAxisAligned(dest)) {
        // The blit path: much cheaper than triangles for the software renderer.
        const float left = std::min(c[0].x, c[1].x), right = std::max(c[0].x, c[1].x);
        const float top = std::min(c[0].y, c[3].y), bottom = std::max(c[0].y, c[3].y);
        int flip = SDL_FLIP_NONE;
        // The image's right edge lies left of its left edge, so it is mirrored. The rectangle
        // itself is kept positive by the min and max above.
        if (c[1].x < c[0].x)
            flip |= SDL_FLIP_HORIZONTAL;
        if (c[3].y < c[0].y)
            flip |= SDL_FLIP_VERTICAL;
        if (surface_ && texture.pixels()) {
            // Rounds the edges, not the size, so neighbours sharing an edge meet without a gap:
            // 10.4 to 20.6 becomes 10 to 21, and a sprite starting at 20.6 starts at 21.
            const SDL_Rect whole{int(std::lround(left)), int(std::lround(top)), 0, 0};
            const SDL_Rect snapped{whole.x, whole.y, int(std::lround(right)) - whole.x,
                                   int(std::lround(bottom)) - whole.y};
            // When no resampled copy can be made, the draw falls through to SDL's own scaling.
            if (DrawResampled(texture, source, snapped, flip, tint))
                return;
        }
        const SDL_FRect rect{left, top, right - left, bottom - top};
        ApplyTint(texture, tint);
        SDL_RenderCopyExF(renderer_, texture.sdl(), &source, &rect, 0.0, nullptr, SDL_RendererFlip(flip));
        return;
    }
    if (IsQuarterTurned(dest)) {
        // SDL's software renderer turns quarter-turned triangle pairs back into blits with the
        // texture's axes unswapped; a rotated copy draws them right on every renderer.
        const SDL_FPoint u{c[1].x - c[0].x, c[1].y - c[0].y}, v{c[3].x - c[0].x, c[3].y - c[0].y};
        // Width and height are those of the image before turning. A quad 20 wide and 40 high holds
        // an image 40 wide and 20 high, centred on the same point, about which SDL then turns it.
        const float w = std::fabs(u.y), h = std::fabs(v.x);
        const bool down = u.y > 0;
        const double angle = down ? 90.0 : 270.0;
        // A clockwise quarter turn sends the image's downward axis to the left and a 270 degree
        // turn sends it to the right. An axis pointing the other way means the image is also
        // mirrored.
        const bool flipV = down ? v.x > 0 : v.x < 0;
        const float cx = (c[0].x + c[2].x) / 2, cy = (c[0].y + c[2].y) / 2;
        const SDL_FRect rect{cx - w / 2, cy - h / 2, w, h};
        ApplyTint(texture, tint);
        SDL_RenderCopyExF(renderer_, texture.sdl(), &source, &rect, angle, nullptr,
                          flipV ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return;
    }
    const float tw = float(texture.width()), th = float(texture.height());
    // Geometry takes texture positions as fractions: a source from 32 to 64 in a texture 128 wide
    // runs from 0.25 to 0.5.
    const float u0 = source.x / tw, u1 = (source.x + source.w) / tw;
    const float v0 = source.y / th, v1 = (source.y + source.h) / th;
    const SDL_Vertex vertices[4] = {
        {c[0], tint, {u0, v0}}, {c[1], tint, {u1, v0}}, {c[2], tint, {u1, v1}}, {c[3], tint, {u0, v1}}};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture.sdl(), vertices, 4, kQuad, 6);
}

std::size_t SdlRenderBackend::ResampleHash::operator()(const ResampleKey& k) const
{
    std::size_t h = std::hash<const void*>()(k.texture);
    // Multiplying between fields makes their order count, so swapping a width and a height gives a
    // different hash.
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, k.flip})
        h = h * 1000003u ^ std::size_t(v);
    return h;
}

// Draws from a copy already scaled and mirrored to the exact pixel size, making it on first use.
// Returns false only when that copy cannot be made, which sends the caller to its fallback.
bool SdlRenderBackend::DrawResampled(const Texture& texture, const SDL_Rect& source, const SDL_Rect& dest, int flip,
                                     SDL_Color tint)
{
    if (dest.w <= 0 || dest.h <= 0)
        return true;
    const Texture* drawn = &texture;
    SDL_Rect from = source;
    // At its own size and unflipped, the texture is drawn directly and takes no place in the
    // cache.
    if (dest.w != source.w || dest.h != source.h || flip != SDL_FLIP_NONE) {
        const ResampleKey key{&texture, source.x, source.y, source.w, source.h, dest.w, dest.h, flip};
        auto it = resamples_.find(key);
        if (it == resamples_.end()) {
            // A full cache is emptied whole; copies still in use are made again as they are drawn.
            if (resamples_.size() >= kMaxResamples)
                resamples_.clear();
            SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, dest.w, dest.h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!scaled)
                return false;
            SDL_Rect src = source;
            if (SDL_SoftStretchLinear(texture.pixels(), &src, scaled, nullptr) != 0) {
                // Used when the linear stretch fails. With blending off, the blit copies alpha as
                // it is instead of mixing the image into the empty surface.
                SDL_SetSurfaceBlendMode(texture.pixels(), SDL_BLENDMODE_NONE);
                SDL_BlitScaled(texture.pixels(), &src, scaled, nullptr);
            }
            // The mirroring is baked into the copy, which is why flip is part of the key and the
            // final copy needs none.
            Mirror(scaled, flip & SDL_FLIP_HORIZONTAL, flip & SDL_FLIP_VERTICAL);
            SDL_Texture* sdlTexture = SDL_CreateTextureFromSurface(renderer_, scaled);
            SDL_FreeSurface(scaled);
            if (!sdlTexture)
                return false;
            SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
            it = resamples_
                     .emplace(key, Resample{std::make_unique<Texture>(sdlTexture, dest.w, dest.h, nullptr, alive_), 0})
                     .first;
        }
        // Replaces the initial 0 on a new entry and renews an old one, so a copy drawn every frame
        // is never swept.
        it->second.lastUsedFrame = framesDrawn_;
        drawn = it->second.texture.get();
        from = {0, 0, dest.w, dest.h};
    }
    // Tint is applied at draw time and left out of the key, so one copy serves every colour.
    ApplyTint(*drawn, tint);
    SDL_RenderCopy(renderer_, drawn->sdl(), &from, &dest);
    return true;
}

void SdlRenderBackend::ForgetUnusedResamples()
{
    std::erase_if(resamples_, [&](const auto& entry) {
        return framesDrawn_ - entry.second.lastUsedFrame > kForgetResamplesAfterFrames;
    });
}

void SdlRenderBackend::DrawTriangles(const Texture* texture, std::span<const SDL_Vertex> vertices,
                                     std::span<const int> indices)
{
    // A null texture pointer means plain coloured triangles, whereas a Texture without an SDL
    // texture is skipped.
    if (vertices.empty() || (texture && !texture->sdl()))
        return;
    // With no indices SDL takes the vertices in order, three to a triangle.
    SDL_RenderGeometry(renderer_, texture ? texture->sdl() : nullptr, vertices.data(), int(vertices.size()),
                       indices.empty() ? nullptr : indices.data(), int(indices.size()));
}

void SdlRenderBackend::FillRect(const SDL_FRect& rect, SDL_Color color)
{
    if (color.a == 0)
        return;
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &rect);
}

// The rectangle is relative to the viewport set in BeginFrame; null lifts the clip.
void SdlRenderBackend::SetClip(const SDL_Rect* clip) { SDL_RenderSetClipRect(renderer_, clip); }

// The caller owns the returned surface; null means it could not be made or read.
SDL_Surface* SdlRenderBackend::ReadFrame() const
{
    // The whole window, bars and all; reading goes by the viewport, so it is lifted meanwhile.
    const SDL_Point size = surfaceSize();
    SDL_Rect screen{};
    SDL_RenderGetViewport(renderer_, &screen);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (frame && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels, frame->pitch) != 0) {
        SDL_FreeSurface(frame);
        frame = nullptr;
    }
    SDL_RenderSetViewport(renderer_, &screen);
    return frame;
}

bool SdlRenderBackend::SaveLastFrame(const std::string& path)
{
    SDL_Surface* frame = surface_ ? surface_ : retained_;
    // The in-memory surface exists from the start, so the frame count is what tells a drawn frame
    // from a blank one.
    if (!frame || framesDrawn_ == 0) {
        Log::Error("[Renderer] no finished frame to save to " + path);
        return false;
    }
    std::string error;
    const std::unique_ptr<const ImageLibrary> images = ImageLibrary::Open(&error);
    if (!images || images->SavePNG(frame, path.c_str()) != 0) {
        // The reason comes from IMG_GetError once the image library is open, and from its opening
        // error otherwise.
        Log::Error("[Renderer] cannot write " + path + ": " + (images ? IMG_GetError() : error));
        return false;
    }
    Log::Info("[Renderer] saved the last frame to " + path);
    return true;
}

} // namespace engine
