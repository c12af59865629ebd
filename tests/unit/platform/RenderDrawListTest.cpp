/*
 * Checks the order in which draws come out, the screen corners of sprites and the mapping between
 * world units and pixels, without a real screen. SortingLayers turns layer names into numbers, and
 * DrawList sorts by keys that begin with such a number. Tests that look at finished draws record
 * them in a NullRenderBackend and read them back in drawing order. The quad and view tests compare
 * computed coordinates directly.
 */
#include "platform/render/DrawList.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteDrawing.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::DrawKey;

TEST(DrawList, DrawsByLayerThenOrderThenDepthThenSubmission)
{
    engine::NullRenderBackend backend;
    backend.SetRecording(true);
    engine::DrawList list;
    // Tints tell the draws apart: r is the expected position in the drawn sequence.
    const auto add = [&](DrawKey key, Uint8 expected) { list.AddFill(key, {0, 0, 1, 1}, {expected, 0, 0, 255}); };
    // Keys are compared as layer, order, depth. This one is added first but drawn last, because
    // layer 2 beats any order within layer 1.
    add({2, 0, 0}, 5);
    add({1, 5, 0}, 4);
    add({1, -3, 0}, 0);
    add({1, 0, 0}, 2); // same key as the next: submission order holds
    add({1, 0, 0}, 3);
    add({1, 0, 10}, 1); // farther away, drawn before the nearer ones of its order
    const SDL_Vertex tri[3] = {};
    // Layer 0 goes first in spite of its order of 99 and of being added last. The triangles take
    // index 0, which is why each fill's expected position is its index minus one.
    list.AddTriangles({0, 99, 0}, nullptr, tri);
    backend.BeginFrame({});
    list.Submit(backend);
    ASSERT_EQ(backend.draws().size(), 7u);
    EXPECT_EQ(backend.draws()[0].texture, nullptr);
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(backend.draws()[i].tint.r, i - 1) << i;
}

TEST(SortingLayers, KnownLayersInOrderUnknownAsDefault)
{
    engine::SortingLayers layers({"Background", "Default", "Player"});
    EXPECT_LT(layers.Order("Background"), layers.Order("Default"));
    EXPECT_LT(layers.Order("Default"), layers.Order("Player"));
    EXPECT_EQ(layers.Order(""), layers.Order("Default"));
    testing_support::LogCapture log;
    EXPECT_EQ(layers.Order("Typo"), layers.Order("Default"));
    // Asking for the same unknown name again must not log again: two lookups, one line.
    layers.Order("Typo");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(engine::SortingLayers({"Front"}).Order("Default"), 0) << "Default always exists";
}

TEST(SpriteQuad, PivotScaleRotationAndMirroring)
{
    engine::Sprite sprite;
    sprite.rect = {0, 0, 200, 100}; // 2 x 1 units
    sprite.pivotX = 0;
    sprite.pivotY = 0;
    // The 5 is half the visible height: 100 pixels / (2 * 5) units = 10 pixels a unit, with the
    // world origin at pixel (50, 50).
    engine::OrthoView view{0, 0, 5, 100, 100}; // 10 pixels a unit, world origin at the centre
    auto q = engine::SpriteScreenQuad(sprite, engine::Affine2D::TRS(1, 1, 0, 1, 1), false, false, view);
    // The pivot is the bottom-left corner, placed at world (1, 1), so the top-left is world (1,
    // 2). Pixel y grows downwards: x = 50 + 1 * 10 = 60, y = 50 - 2 * 10 = 30.
    EXPECT_FLOAT_EQ(q.corners[0].x, 60); // top-left
    EXPECT_FLOAT_EQ(q.corners[0].y, 30);
    EXPECT_FLOAT_EQ(q.corners[2].x, 80); // bottom-right
    EXPECT_FLOAT_EQ(q.corners[2].y, 40);
    // A negative x scale and flipX both mirror about the pivot.
    for (auto quad : {engine::SpriteScreenQuad(sprite, engine::Affine2D::TRS(0, 0, 0, -1, 1), false, false, view),
                      engine::SpriteScreenQuad(sprite, engine::Affine2D::TRS(0, 0, 0, 1, 1), true, false, view)}) {
        // Corners follow the picture, not the screen: the picture's top-left stays at the pivot, x
        // = 50, and its top-right lands two units to the left, 50 - 20 = 30.
        EXPECT_FLOAT_EQ(quad.corners[0].x, 50);
        EXPECT_FLOAT_EQ(quad.corners[1].x, 30);
        EXPECT_TRUE(engine::IsAxisAligned(quad));
    }
    auto turned = engine::SpriteScreenQuad(sprite, engine::Affine2D::TRS(0, 0, 90, 1, 1), false, false, view);
    EXPECT_NEAR(turned.corners[1].x, 40, 1e-4); // the top-right corner (2, 1) turns to (-1, 2)
    EXPECT_NEAR(turned.corners[1].y, 30, 1e-4);
    auto tilted = engine::SpriteScreenQuad(sprite, engine::Affine2D::TRS(0, 0, 30, 1, 1), false, false, view);
    EXPECT_FALSE(engine::IsAxisAligned(tilted));
}

TEST(SpriteQuad, SlicedSpriteKeepsCornersAndStretchesTheMiddle)
{
    engine::NullRenderBackend backend;
    backend.SetRecording(true);
    engine::Sprite sprite;
    sprite.texture = std::make_shared<engine::Texture>(nullptr, 30, 30);
    sprite.rect = {0, 0, 30, 30};
    sprite.borderLeft = sprite.borderRight = sprite.borderTop = sprite.borderBottom = 10;
    // The borders of 10 are drawn at twice their size, so each takes 20 pixels. The centre piece
    // gets what remains: x from 20 to 100 - 20 = 80, y from 20 to 50 - 20 = 30.
    engine::DrawSpriteInRect(backend, sprite, {0, 0, 100, 50}, {255, 255, 255, 255}, 2.0f);
    ASSERT_EQ(backend.draws().size(), 9u);
    const auto& centre = backend.draws()[4].dest.corners;
    EXPECT_FLOAT_EQ(centre[0].x, 20);
    EXPECT_FLOAT_EQ(centre[2].x, 80);
    EXPECT_FLOAT_EQ(centre[2].y, 30);
    // Smaller than its borders: corners shrink to fit, nothing inverted.
    backend.BeginFrame({});
    // BeginFrame has emptied the recording; the earlier pieces reach beyond x = 10 and would fail
    // the check below. Two borders of 20 pixels now compete for 10.
    engine::DrawSpriteInRect(backend, sprite, {0, 0, 10, 10}, {255, 255, 255, 255}, 2.0f);
    for (const auto& d : backend.draws())
        EXPECT_LE(d.dest.corners[2].x, 10.0f);
}

TEST(OrthoView, WorldAndPixelsRoundTrip)
{
    // Half the height is 8 units, so 960 / 16 = 60 pixels a unit, and half the width is 540 / 60 /
    // 2 = 4.5 units.
    engine::OrthoView view{3, 7, 8, 540, 960};
    EXPECT_FLOAT_EQ(view.pixelsPerUnit(), 60);
    EXPECT_FLOAT_EQ(view.halfWidth(), 4.5f);
    auto centre = view.WorldToPixel(3, 7);
    EXPECT_FLOAT_EQ(centre.x, 270);
    EXPECT_FLOAT_EQ(centre.y, 480);
    // World y 15 is the centre 7 plus the half height 8, the top edge, which is pixel row 0.
    auto top = view.WorldToPixel(3, 15);
    EXPECT_FLOAT_EQ(top.y, 0);
    auto back = view.PixelToWorld(100, 200);
    auto again = view.WorldToPixel(back.x, back.y);
    EXPECT_NEAR(again.x, 100, 1e-3);
    EXPECT_NEAR(again.y, 200, 1e-3);
}

} // namespace
