#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/OrthoView.h"

namespace engine {

// An orthographic camera looking down the z axis at its transform's position. orthographicSize
// is half the view's height in world units; the width follows the screen's aspect ratio. The
// main camera (tagged "MainCamera", else the first enabled) clears the frame with its background.
class Camera : public ComponentOf<Camera> {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float depth = 0; // cameras draw in increasing depth; only the lowest clears

    static Camera* main();

    void DescribeFields(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // Screen space is pixels with the origin at the bottom-left; z is kept as a distance from the
    // camera, as callers of these conversions expect.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    OrthoView view() const;
};

} // namespace engine
