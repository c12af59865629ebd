#pragma once

#include "platform/physics/Collider2D.h"

namespace engine {

// A circle keeps its roundness under uneven scale: the larger of the two scales sets its radius.
class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    void DescribeFields(Fields& fields) override;

protected:
    void DescribeShape(ShapeDesc& shape) const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
