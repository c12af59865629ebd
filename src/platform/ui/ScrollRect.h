#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <nlohmann/json.hpp>

namespace engine {

class RectTransform;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };
NLOHMANN_JSON_SERIALIZE_ENUM(ScrollMovement, {{ScrollMovement::Unrestricted, "Unrestricted"},
                                              {ScrollMovement::Elastic, "Elastic"},
                                              {ScrollMovement::Clamped, "Clamped"}})

// A viewport (this element, which also clips what is drawn and hit inside it) onto a larger
// content element that the pointer drags. Content dragged or set beyond its bounds slides back
// (Elastic, over about `elasticity` seconds) or is held at them (Clamped); a released drag coasts
// to a stop (inertia). It runs on real time, so menus scroll while the game is paused.
class ScrollRect : public ComponentOf<ScrollRect> {
public:
    Handle<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second

    void DescribeFields(Fields& f) override;
    void Update() override;

    // The pointer's drag, in canvas units; the UI calls these.
    void OnBeginDrag();
    void OnDrag(Vector2 canvasDelta);
    void OnEndDrag();
    bool dragging() const { return dragging_; }
    Vector2 velocity() const { return velocity_; }

    // How far the content must move (canvas units) to be within its bounds; zero when it is.
    Vector2 BoundsOffset() const;

private:
    void MoveContent(Vector2 canvasDelta);

    bool dragging_ = false;
    Vector2 velocity_{};
    Vector2 dragDelta_{};
    Vector2 springVelocity_{};
};

} // namespace engine
