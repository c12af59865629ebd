/*
 * Connects engine objects to the tween runner. Each static starter finds the current Tweens
 * subsystem, hands its runner a getter and a setter for one property, and attaches a target made
 * from the object's id. OnPhase advances the runner once per frame. The getters and setters hold
 * plain pointers, so the target matters: the runner asks whether the object still exists before it
 * steps a tween.
 */
#include "platform/tween/Tweens.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"

namespace engine {

namespace {

// Index in the high half, generation in the low: index 3, generation 2 gives 12884901890. Ids that
// share an index but differ in generation therefore get different keys.
std::uint64_t KeyOf(ObjectId id) { return (std::uint64_t{id.index} << 32) | id.generation; }

} // namespace

// The target is the game object, not the transform, so killing by game object is what reaches
// these tweens.
TweenHandle Tweens::TransformTween(Transform& t, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3),
                                   Vector3 to, float duration)
{
    Transform* tr = &t;
    return Current()
        .runner_
        .To<Vector3>([tr, get] { return (tr->*get)(); }, [tr, set](const Vector3& v) { (tr->*set)(v); }, to, duration)
        .SetTarget(TargetOf(t.gameObject()));
}

namespace {} // namespace

Tweens::Tweens(Engine& engine) : engine_(engine) {}

Tweens& Tweens::Current() { return Engine::Current().Get<Tweens>(); }

void Tweens::OnPhase(FramePhase phase)
{
    // Other phases are ignored; running in more than one would advance the tweens several times a
    // frame.
    if (phase == FramePhase::AfterUpdate)
        runner_.Update(engine_.time().deltaTime(), engine_.time().unscaledDeltaTime());
}

TweenTarget Tweens::TargetOf(const Object& object)
{
    const ObjectId id = object.id();
    // Captures the id rather than the object, so the question can still be asked after the object
    // is destroyed.
    return {KeyOf(id), [id] { return Object::Find(id) != nullptr; }};
}

TweenHandle Tweens::Move(Transform& t, Vector3 to, float duration)
{
    return TransformTween(t, &Transform::position, &Transform::SetPosition, to, duration);
}

TweenHandle Tweens::MoveLocal(Transform& t, Vector3 to, float duration)
{
    return TransformTween(t, &Transform::localPosition, &Transform::SetLocalPosition, to, duration);
}

TweenHandle Tweens::Scale(Transform& t, Vector3 to, float duration)
{
    return TransformTween(t, &Transform::localScale, &Transform::SetLocalScale, to, duration);
}

// Blends the angle as a plain number and does not look for the shorter way round: from 350 to 10
// it turns back through 340 degrees, not on through 20.
TweenHandle Tweens::RotateZ(Transform& t, float toDegrees, float duration)
{
    Transform* tr = &t;
    return Current()
        .runner_
        .To<float>([tr] { return tr->localEulerAngles().z; },
                   [tr](const float& z) {
                       // x and y are read afresh at each step, so changes made to them during the
                       // tween are kept.
                       Vector3 e = tr->localEulerAngles();
                       tr->SetLocalEulerAngles({e.x, e.y, z});
                   },
                   toDegrees, duration)
        .SetTarget(TargetOf(t.gameObject()));
}

TweenHandle Tweens::Volume(AudioSource& source, float to, float duration)
{
    AudioSource* s = &source;
    return Current()
        .runner_.To<float>([s] { return s->volume; }, [s](const float& v) { s->volume = v; }, to, duration)
        .SetTarget(TargetOf(source));
}

// Inside this class Color names the function, so the type has to be written engine::Color.
TweenHandle Tweens::Color(Component& owner, std::function<engine::Color()> get,
                          std::function<void(const engine::Color&)> set, engine::Color to, float duration)
{
    return Current().runner_.To<engine::Color>(std::move(get), std::move(set), to, duration).SetTarget(TargetOf(owner));
}

TweenHandle Tweens::Alpha(Component& owner, std::function<engine::Color()> get,
                          std::function<void(const engine::Color&)> set, float to, float duration)
{
    auto getAlpha = [get] { return get().a; };
    // get is copied into both lambdas: one reads the starting alpha, the other rereads the whole
    // colour at each step to replace only its alpha.
    auto setAlpha = [get, set](const float& a) {
        engine::Color c = get();
        c.a = a;
        set(c);
    };
    return Current().runner_.To<float>(getAlpha, setAlpha, to, duration).SetTarget(TargetOf(owner));
}

namespace {

// Works for any type with a public color member. The pointer is not owned, so the same object must
// also be the tween's target.
template <typename T> std::function<engine::Color()> ColorGetter(T& owner)
{
    return [p = &owner] { return p->color; };
}
template <typename T> std::function<void(const engine::Color&)> ColorSetter(T& owner)
{
    return [p = &owner](const engine::Color& c) { p->color = c; };
}

} // namespace

TweenHandle Tweens::Color(SpriteRenderer& sprite, engine::Color to, float duration)
{
    // Picks the general overload, with the sprite as the component that owns the tween.
    return Color(sprite, ColorGetter(sprite), ColorSetter(sprite), to, duration);
}

TweenHandle Tweens::Color(Graphic& graphic, engine::Color to, float duration)
{
    return Color(graphic, ColorGetter(graphic), ColorSetter(graphic), to, duration);
}

TweenHandle Tweens::Alpha(SpriteRenderer& sprite, float to, float duration)
{
    return Alpha(sprite, ColorGetter(sprite), ColorSetter(sprite), to, duration);
}

TweenHandle Tweens::Alpha(Graphic& graphic, float to, float duration)
{
    return Alpha(graphic, ColorGetter(graphic), ColorSetter(graphic), to, duration);
}

// owner supplies only the key and the lifetime check. Whatever get and set reach must live at
// least as long as it does.
TweenHandle Tweens::Float(Component& owner, std::function<float()> get, std::function<void(const float&)> set, float to,
                          float duration)
{
    return Current().runner_.To<float>(std::move(get), std::move(set), to, duration).SetTarget(TargetOf(owner));
}

// Matches tweens keyed to the game object's own id; those started on its components carry the
// component's id and are not ended here.
int Tweens::Kill(const GameObject& target, bool complete)
{
    return Current().runner_.KillTarget(KeyOf(target.id()), complete);
}

int Tweens::Kill(const Component& target, bool complete)
{
    return Current().runner_.KillTarget(KeyOf(target.id()), complete);
}

} // namespace engine
