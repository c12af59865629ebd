#pragma once

#include "platform/effects/Gradient.h"
#include "platform/render/Renderer.h"

#include <vector>

namespace engine {

// A strip through points, its width going from startWidth to endWidth and its colour along
// colorGradient: the aiming line, the trails of the player's effects. Points are world positions,
// or positions in the object's space without useWorldSpace.
class LineRenderer : public ComponentOf<LineRenderer, Renderer> {
public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Gradient colorGradient;
    bool useWorldSpace = true;

    void DescribeFields(Fields& f) override;
    void DrawWorld(const WorldDrawContext& ctx) override;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with copies of the last point (or the origin), shrinks from the end.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }

private:
    std::vector<SDL_Vertex> vertices_;
};

} // namespace engine
