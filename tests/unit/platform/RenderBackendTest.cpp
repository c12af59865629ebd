/*
 * Draws small frames with the software renderer and reads single pixels back, then checks the
 * backend that draws nothing. A frame runs from BeginFrame, which clears, through the draws to
 * EndFrame, after which the surface is read or saved. Textures are made by a backend and tied to
 * its renderer, which matters once one outlives the other.
 */
#include "platform/render/NullRenderBackend.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SpriteDrawing.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

namespace {

using engine::SdlRenderBackend;

// The pitch is in bytes and may include padding, so it is divided by the 4 bytes of a pixel to
// step from row to row. The mask drops alpha and leaves 0xRRGGBB; the surface must have 32-bit
// pixels in that order.
Uint32 PixelAt(SDL_Surface* s, int x, int y)
{
    return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF;
}

// A 2x1 texture: red on the left, blue on the right, so mirroring shows.
std::unique_ptr<engine::Texture> RedBlue(engine::RenderBackend& backend)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    static_cast<Uint32*>(s->pixels)[0] = 0xFFFF0000;
    static_cast<Uint32*>(s->pixels)[1] = 0xFF0000FF;
    auto t = backend.CreateTexture(s);
    // Freed right after the upload, so the texture must not depend on the surface's pixels.
    SDL_FreeSurface(s);
    return t;
}

TEST(RenderBackend, SoftwareFrameClearsFillsAndBlends)
{
    auto backend = SdlRenderBackend::CreateSoftware(64, 32);
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->outputSize().x, 64);
    backend->BeginFrame({10, 20, 30, 255});
    backend->FillRect({0, 0, 8, 8}, {255, 255, 255, 255});
    backend->FillRect({16, 0, 8, 8}, {255, 0, 0, 128}); // half over the clear colour
    backend->EndFrame();
    // The clear colour in hex: 10, 20, 30 is 0A, 14, 1E.
    EXPECT_EQ(PixelAt(backend->surface(), 40, 20), 0x0A141Eu);
    EXPECT_EQ(PixelAt(backend->surface(), 2, 2), 0xFFFFFFu);
    const Uint32 blended = PixelAt(backend->surface(), 18, 2);
    // Alpha 128 is about half: red is 255 * 0.5 plus 10 * 0.5, near 132, and blue is half of the
    // clear colour's 30.
    EXPECT_NEAR(int(blended >> 16), 132, 3);
    EXPECT_NEAR(int(blended & 0xFF), 15, 3);
}

TEST(RenderBackend, MirroredQuadsFlipAndRotatedQuadsStillDraw)
{
    auto backend = SdlRenderBackend::CreateSoftware(40, 40);
    auto texture = RedBlue(*backend);
    backend->BeginFrame({0, 0, 0, 255});
    // Upright, then mirrored (right corners on the left), then turned a quarter.
    backend->DrawTexture(*texture, {0, 0, 2, 1}, engine::RectQuad({0, 0, 20, 10}), {255, 255, 255, 255});
    // Corners are given in the order of the picture's top left, top right, bottom right and bottom
    // left. The first one at x = 20 puts the red side on the right.
    backend->DrawTexture(*texture, {0, 0, 2, 1}, {{{20, 10}, {0, 10}, {0, 20}, {20, 20}}}, {255, 255, 255, 255});
    // The picture's top edge runs from (30, 20) down to (30, 40), so red comes out above and blue
    // below.
    backend->DrawTexture(*texture, {0, 0, 2, 1}, {{{30, 20}, {30, 40}, {20, 40}, {20, 20}}}, {255, 255, 255, 255});
    backend->EndFrame();
    SDL_Surface* s = backend->surface();
    // The samples lie near the outer ends, away from the middle where the two colours meet.
    EXPECT_EQ(PixelAt(s, 2, 5), 0xFF0000u);
    EXPECT_EQ(PixelAt(s, 18, 5), 0x0000FFu);
    EXPECT_EQ(PixelAt(s, 2, 15), 0x0000FFu);
    EXPECT_EQ(PixelAt(s, 18, 15), 0xFF0000u);
    EXPECT_EQ(PixelAt(s, 25, 24), 0xFF0000u);
    EXPECT_EQ(PixelAt(s, 25, 36), 0x0000FFu);
}

TEST(RenderBackend, SoftwareResamplesOncePerDrawnSizeAndForgetsUnusedSizes)
{
    auto backend = SdlRenderBackend::CreateSoftware(40, 40);
    auto texture = RedBlue(*backend);
    for (int frame = 0; frame < 3; ++frame) {
        backend->BeginFrame({0, 0, 0, 255});
        backend->DrawTexture(*texture, {0, 0, 2, 1}, engine::RectQuad({0, 0, 20, 10}), {255, 255, 255, 255});
        // A width of 20.2 rounds to 20, the size of the quad above, so it can use the same resized
        // copy.
        backend->DrawTexture(*texture, {0, 0, 2, 1}, engine::RectQuad({0, 20, 20.2f, 10}), {255, 255, 255, 255});
        backend->EndFrame();
    }
    // Six draws over three frames made one copy, so it is kept from frame to frame as well.
    EXPECT_EQ(backend->resampleCount(), 1u) << "sizes that round alike share a copy";
    EXPECT_EQ(PixelAt(backend->surface(), 1, 25), 0xFF0000u);
    // The texture stays alive but is not drawn, so its copies go because of disuse and not because
    // it was destroyed.
    for (int frame = 0; frame < 120; ++frame) {
        backend->BeginFrame({0, 0, 0, 255});
        backend->EndFrame();
    }
    // Back at zero, so the count is of copies held now and not a running total.
    EXPECT_EQ(backend->resampleCount(), 0u);
}

TEST(RenderBackend, TexturesOutlivingTheirRendererReadAsEmpty)
{
    auto first = SdlRenderBackend::CreateSoftware(8, 8);
    std::shared_ptr<engine::Texture> kept = RedBlue(*first);
    first.reset(); // SDL frees the renderer's textures with it
    // The wrapper outlives the SDL texture and has to report null instead of a pointer to freed
    // memory.
    EXPECT_EQ(kept->sdl(), nullptr);
    auto second = SdlRenderBackend::CreateSoftware(8, 8);
    second->BeginFrame({0, 0, 0, 255});
    second->DrawTexture(*kept, {0, 0, 2, 1}, engine::RectQuad({0, 0, 8, 8}), {255, 255, 255, 255});
    second->EndFrame();
    // Drawing the emptied texture changes nothing, so the black of the clear remains.
    EXPECT_EQ(PixelAt(second->surface(), 4, 4), 0u);
    kept.reset(); // and destroying it later touches nothing freed
}

TEST(RenderBackend, TintMultipliesColourAndAlpha)
{
    auto backend = SdlRenderBackend::CreateSoftware(8, 8);
    auto texture = RedBlue(*backend);
    backend->BeginFrame({0, 0, 0, 255});
    // The source rectangle takes in the red half alone, and a tint alpha of 128 over black leaves
    // red at about 128.
    backend->DrawTexture(*texture, {0, 0, 1, 1}, engine::RectQuad({0, 0, 8, 8}), {255, 255, 255, 128});
    backend->EndFrame();
    EXPECT_NEAR(int(PixelAt(backend->surface(), 4, 4) >> 16), 128, 2);
}

TEST(RenderBackend, SavesTheLastFrameAsPng)
{
    testing_support::TempDir dir;
    auto backend = SdlRenderBackend::CreateSoftware(16, 8);
    testing_support::LogCapture log;
    // Before the first frame there is no picture to save, so the call reports failure.
    EXPECT_FALSE(backend->SaveLastFrame((dir / "none.png").string())) << "nothing drawn yet";
    backend->BeginFrame({0, 200, 0, 255});
    backend->EndFrame();
    const auto file = (dir / "frame.png").string();
    ASSERT_TRUE(backend->SaveLastFrame(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_TRUE(loaded);
    // A PNG may load in another pixel layout, while PixelAt reads 32-bit ARGB.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(argb->w, 16);
    EXPECT_EQ(PixelAt(argb, 3, 3), 0x00C800u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(loaded);
}

TEST(RenderBackend, NullBackendKeepsSizesAndRecordsDrawsWithoutPixels)
{
    engine::NullRenderBackend backend(100, 50);
    // Turned on before the frame, since the draws below are to be recorded.
    backend.SetRecording(true);
    auto texture = RedBlue(backend);
    EXPECT_EQ(texture->width(), 2);
    // The size is kept although no SDL texture stands behind it, so code that measures textures
    // works without a renderer.
    EXPECT_EQ(texture->sdl(), nullptr);
    backend.BeginFrame({});
    backend.DrawTexture(*texture, {0, 0, 2, 1}, engine::RectQuad({1, 2, 3, 4}), {1, 2, 3, 4});
    backend.FillRect({0, 0, 1, 1}, {});
    // Filled rectangles are recorded in the same list as textures, in the order drawn.
    EXPECT_EQ(backend.draws().size(), 2u);
    EXPECT_EQ(backend.draws()[0].texture, texture.get());
    testing_support::LogCapture log;
    // There are no pixels to save, so the answer is false.
    EXPECT_FALSE(backend.SaveLastFrame("/nonexistent/x.png"));
}

} // namespace
