/*
 * A box centred on the collider's offset, one unit square by default; the size is taken before the
 * transform's scale.
 */
#pragma once

#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    void DescribeFields(Fields& fields) override;

protected:
    void DescribeShape(ShapeDesc& shape) const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

} // namespace engine
