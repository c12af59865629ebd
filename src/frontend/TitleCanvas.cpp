/*
 * Scales the view, then places the title from the camera it finds; without a main camera the
 * canvas stays put.
 */
#include "frontend/TitleCanvas.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "run/Scaling.h"

void TitleCanvas::Awake()
{
    if (auto* scaling = engine().world().FindObjectOfType<Scaling>())
        scaling->Scale();
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return;
    const float x = camera->transform().position().x;
    // A half-view of 5 gives y = 7.75, counted from world zero, not from the camera's own y.
    transform().SetPosition({x, HEIGHT_IN_HALF_VIEWS * camera->orthographicSize, 0});
}
