/*
 * Checks colours blended along a gradient and the ribbon mesh that is coloured by them. A gradient
 * keeps colour keys and alpha keys as two independent tracks and evaluates both at one time; the
 * mesh turns distance along a line into that time.
 */
#include "platform/effects/Gradient.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectColor(const Color& c, float r, float g, float b, float a)
{
    EXPECT_NEAR(c.r, r, 1e-5f);
    EXPECT_NEAR(c.g, g, 1e-5f);
    EXPECT_NEAR(c.b, b, 1e-5f);
    EXPECT_NEAR(c.a, a, 1e-5f);
}

} // namespace

TEST(LineGradient, BlendsColourAndAlphaKeysSeparatelyAndHoldsTheEnds)
{
    Gradient g;
    g.colorKeys = {{Color(1, 0, 0), 0.2f}, {Color(0, 0, 1), 0.8f}};
    g.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    ExpectColor(g.Evaluate(0.0f), 1, 0, 0, 1);
    // Red at 0.2 and blue at 0.8 are 0.6 apart, so 0.5 is halfway: (0.5 - 0.2) / 0.6 = 0.5. Alpha
    // runs over 0 to 1 and is halfway as well.
    ExpectColor(g.Evaluate(0.5f), 0.5f, 0, 0.5f, 0.5f);
    ExpectColor(g.Evaluate(0.9f), 0, 0, 1, 0.1f);
    ExpectColor(g.Evaluate(7.0f), 0, 0, 1, 0);

    g.mode = "Fixed";
    // Fixed mode does not blend: each track keeps the key already passed, here red from 0.2 and
    // alpha 1 from 0.
    ExpectColor(g.Evaluate(0.5f), 1, 0, 0, 1);

    ExpectColor(Gradient{}.Evaluate(0.3f), 1, 1, 1, 1);
}

TEST(LineGradient, KeysInAnyOrderAndThePlayerTrailForm)
{
    Gradient g;
    g.colorKeys = {{Color(0, 1, 0), 1.0f}, {Color(1, 1, 1), 0.0f}};
    // The key at time 0 is listed last, yet blending starts from its white: red falls to 1 - 0.25
    // = 0.75 on the way to green.
    ExpectColor(g.Evaluate(0.25f), 0.75f, 1, 0.75f, 1);

    // One colour key and alpha from 1 to the end alpha: the trail of each player effect.
    const Gradient trail = Gradient::Fade(Color(0.15f, 0.9f, 1), 1.0f, 0.15f);
    ExpectColor(trail.Evaluate(0), 0.15f, 0.9f, 1, 1);
    ExpectColor(trail.Evaluate(1), 0.15f, 0.9f, 1, 0.15f);
    ExpectColor(trail.Evaluate(0.5f), 0.15f, 0.9f, 1, 0.575f);
}

#include "platform/effects/LineMesh.h"

TEST(LineMesh, WidthAndColourFollowTheDistanceAlongTheLine)
{
    Gradient g;
    g.colorKeys = {{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}};
    // An L: 3 units right, then 1 unit up; the bend is three quarters of the way.
    const LineMesh m = LineMesh::Build({{0, 0}, {3, 0}, {3, 0}, {3, 1}}, 0.1f, 0.05f, g);
    // Three distinct points give two vertices each, and two segments of two triangles need 12
    // indices.
    ASSERT_EQ(m.vertices.size(), 6u) << "the repeated point adds nothing";
    ASSERT_EQ(m.indices.size(), 12u);

    const float startWidth = Vector2::Distance(m.vertices[0].position, m.vertices[1].position);
    const float endWidth = Vector2::Distance(m.vertices[4].position, m.vertices[5].position);
    EXPECT_NEAR(startWidth, 0.1f, 1e-5f);
    EXPECT_NEAR(endWidth, 0.05f, 1e-5f);
    EXPECT_NEAR(m.vertices[2].color.r, 0.25f, 1e-5f);
    EXPECT_NEAR(m.vertices[2].color.b, 0.75f, 1e-5f);
    // The corner's miter reaches diagonally out by half the width in both directions.
    const Vector2 corner = m.vertices[2].position - Vector2{3, 0};
    // Absolute values, because vertex 2 may lie on either side of the bend.
    EXPECT_NEAR(std::abs(corner.x), std::abs(corner.y), 1e-5f);

    // A line without length has no direction to widen across, so it yields no mesh.
    EXPECT_TRUE(LineMesh::Build({{1, 1}}, 1, 1, g).vertices.empty());
    EXPECT_TRUE(LineMesh::Build({{1, 1}, {1, 1}}, 1, 1, g).vertices.empty());
}
