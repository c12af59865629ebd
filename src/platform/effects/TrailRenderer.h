#pragma once

#include "platform/effects/Gradient.h"
#include "platform/render/Renderer.h"

#include <deque>
#include <vector>

namespace engine {

// A fading strip behind a moving object: the places it passed in the last `time` seconds of game
// time, widest and at the gradient's start at the object, narrowing toward the oldest point.
class TrailRenderer : public ComponentOf<TrailRenderer, Renderer> {
public:
    float time = 0.4f;               // seconds a point stays
    float startWidth = 0.2f;         // at the object
    float endWidth = 0.0f;           // at the tail
    Gradient colorGradient;          // 0 at the object, 1 at the tail
    float minVertexDistance = 0.05f; // a new point once the object moved this far
    bool emitting = true;            // false: no new points, the trail shrinks away

    void DescribeFields(Fields& f) override;
    // When disabled: the trail is cleared (it must not stretch across a respawn).
    void OnDisable() override;
    // After Update: the object's position of this frame joins the trail.
    void LateUpdate() override;
    void DrawWorld(const WorldDrawContext& ctx) override;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }

private:
    struct Point {
        Vector2 position;
        double born;
    };
    std::deque<Point> points_; // newest first
    std::vector<SDL_Vertex> vertices_;
};

} // namespace engine
