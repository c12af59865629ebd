#pragma once

#include "platform/render/PhoneScreen.h"
#include "platform/render/Texture.h"

#include <SDL.h>

#include <memory>
#include <span>
#include <string>

namespace engine {

// Where a source rectangle lands on screen: its top-left, top-right, bottom-right and bottom-left
// corners in output pixels (origin top-left, y down). Four corners rather than a rectangle carry
// rotation, mirroring and non-uniform parent scale alike.
struct ScreenQuad {
    SDL_FPoint corners[4];
};

// What draws a frame. Everything visible goes through one of these calls, so the window, the
// off-screen software surface and the draw-nothing backend of tests differ in this class only.
// All calls happen on the frame thread between BeginFrame and EndFrame.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual const char* name() const = 0;
    // The size of the game's screen in real pixels (on a high-DPI window, more than its points):
    // the whole surface, or the phone-shaped part of it.
    virtual SDL_Point outputSize() const = 0;
    // The whole drawing surface, bars included.
    virtual SDL_Point surfaceSize() const { return outputSize(); }
    // Where the game's screen lies on the surface (origin top-left).
    virtual SDL_Rect screenRect() const
    {
        const SDL_Point size = outputSize();
        return {0, 0, size.x, size.y};
    }
    // Shows the game on the part of the surface a phone of the nearest supported shape would
    // fill, with black bars around it: what the program's window and screenshots do, so that
    // the layout never meets a shape no phone has. Off, the screen is the whole surface.
    void SetPhoneShaped(bool on) { phoneShaped_ = on; }
    // False for the null backend: callers may skip work whose only result would be pixels.
    virtual bool drawsPixels() const = 0;
    // False when nothing at all would come of draw calls (the null backend, unless a test records
    // what it is asked to draw): the frame's draw lists are then not built.
    virtual bool wantsDraws() const { return true; }

    virtual void BeginFrame(SDL_Color clear) = 0;
    virtual void EndFrame() = 0;

    // Uploads a copy of the surface (the caller keeps it); null backends keep only its size.
    virtual std::unique_ptr<Texture> CreateTexture(SDL_Surface* surface) = 0;

    // tint multiplies the texture's colours and alpha.
    virtual void DrawTexture(const Texture& texture, const SDL_Rect& source, const ScreenQuad& dest,
                             SDL_Color tint) = 0;
    // Triangles in output pixels; texture coordinates are 0..1 across the texture. Particles,
    // lines and sliced panels batch through here.
    virtual void DrawTriangles(const Texture* texture, std::span<const SDL_Vertex> vertices,
                               std::span<const int> indices) = 0;
    virtual void FillRect(const SDL_FRect& rect, SDL_Color color) = 0;
    // Limits drawing to a rectangle (scroll views); nullptr lifts the limit.
    virtual void SetClip(const SDL_Rect* clip) = 0;

    // Keeps a copy of every finished frame so that SaveLastFrame works on a window, whose back
    // buffer is gone once shown. The software surface keeps its frame anyway.
    virtual void RetainFrames(bool retain) {}
    // Writes the last finished frame as PNG; false (and a logged error) when there is none.
    virtual bool SaveLastFrame(const std::string& path) = 0;

    int framesDrawn() const { return framesDrawn_; }

protected:
    SDL_Rect ScreenOn(SDL_Point surface) const
    {
        return phoneShaped_ ? PhoneScreen::Fit(surface) : SDL_Rect{0, 0, surface.x, surface.y};
    }

    int framesDrawn_ = 0;
    bool phoneShaped_ = false;
};

// True when the four corners form an upright rectangle (any mirroring, no rotation or skew).
bool IsAxisAligned(const ScreenQuad& quad);
// True when the corners form a rectangle turned by a quarter (the texture's axes swapped).
bool IsQuarterTurned(const ScreenQuad& quad);

} // namespace engine
