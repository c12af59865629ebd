/*
 * Converts points between world and screen space for a camera, and keeps the camera registered
 * with the RenderSystem from OnEnable to OnDisable. The size, aspect and point conversions all
 * start from view(), which reads the transform's position and the screen size afresh, so they
 * follow a move or a resize at once.
 */
#include "platform/render/Camera.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace engine {

Camera* Camera::main()
{
    if (!Engine::HasCurrent())
        return nullptr;
    auto* render = Engine::Current().Find<RenderSystem>();
    return render ? render->mainCamera() : nullptr;
}

void Camera::DescribeFields(Fields& f)
{
    f("orthographicSize", orthographicSize);
    f("backgroundColor", backgroundColor);
    f("depth", depth);
}

void Camera::OnEnable() { engine().Get<RenderSystem>().Register(*this); }

void Camera::OnDisable() { engine().Get<RenderSystem>().Unregister(*this); }

OrthoView Camera::view() const
{
    const SDL_Point size = engine().Get<RenderSystem>().screenSize();
    const Vector3 p = transform().position();
    return {p.x, p.y, orthographicSize, size.x, size.y};
}

int Camera::pixelWidth() const { return view().pixelWidth; }
int Camera::pixelHeight() const { return view().pixelHeight; }

float Camera::aspect() const
{
    const OrthoView v = view();
    // A screen of height zero yields 1 instead of a division by zero.
    return v.pixelHeight ? float(v.pixelWidth) / float(v.pixelHeight) : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    const OrthoView v = view();
    // The view counts pixel rows down from the top, so y is flipped first: on a screen 960 high, y
    // = 100 becomes row 860.
    const SDL_FPoint w = v.PixelToWorld(screen.x, float(v.pixelHeight) - screen.y);
    return {w.x, w.y, transform().position().z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    const OrthoView v = view();
    const SDL_FPoint p = v.WorldToPixel(world.x, world.y);
    return {p.x, float(v.pixelHeight) - p.y, world.z - transform().position().z};
}

} // namespace engine
