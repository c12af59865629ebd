#pragma once

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Subsystem.h"
#include "platform/tween/TweenRunner.h"

#include <functional>

namespace engine {

class AudioSource;
class Component;
class Graphic;
class SpriteRenderer;
class Engine;
class GameObject;
class Transform;

// The engine's tween facility: runs every tween once a frame after Update and the tasks.
//
//     Tweens::Scale(label.transform(), {1, 1, 1}, 1.0f).OnComplete([] { ... });
//     Tweens::Volume(music, 0.8f, 0.5f).SetEase(Ease::Linear);
//     Tweens::Kill(label.gameObject());
//
// Each tween is tied to the object it animates: transform tweens to the game object, the others
// to their component. One whose target is destroyed stops without touching it or calling back.
class Tweens final : public Subsystem {
public:
    explicit Tweens(Engine& engine);

    TweenRunner& runner() { return runner_; }
    void OnPhase(FramePhase phase) override;

    static TweenHandle Move(Transform& t, Vector3 to, float duration);
    static TweenHandle MoveLocal(Transform& t, Vector3 to, float duration);
    static TweenHandle Scale(Transform& t, Vector3 to, float duration);
    static TweenHandle Scale(Transform& t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }
    static TweenHandle RotateZ(Transform& t, float toDegrees, float duration);
    static TweenHandle Volume(AudioSource& source, float to, float duration);

    // Colour and alpha of anything that has one (sprites, images, texts): `get` and `set` reach
    // the colour of `owner`, which is the tween's target.
    static TweenHandle Color(Component& owner, std::function<engine::Color()> get,
                             std::function<void(const engine::Color&)> set, engine::Color to, float duration);
    // Only the alpha moves; red, green and blue stay as they are at each step.
    static TweenHandle Alpha(Component& owner, std::function<engine::Color()> get,
                             std::function<void(const engine::Color&)> set, float to, float duration);
    // The colour, or only the alpha, of a sprite or of a UI element (image, text).
    static TweenHandle Color(SpriteRenderer& sprite, engine::Color to, float duration);
    static TweenHandle Color(Graphic& graphic, engine::Color to, float duration);
    static TweenHandle Alpha(SpriteRenderer& sprite, float to, float duration);
    static TweenHandle Alpha(Graphic& graphic, float to, float duration);
    // Any float of a component.
    static TweenHandle Float(Component& owner, std::function<float()> get, std::function<void(const float&)> set,
                             float to, float duration);

    // Ends the tweens of a target; with `complete` they jump to their end and call back first.
    static int Kill(const GameObject& target, bool complete = false);
    static int Kill(const Component& target, bool complete = false);

    static TweenTarget TargetOf(const Object& object);

private:
    static Tweens& Current();
    static TweenHandle TransformTween(Transform& t, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3),
                                      Vector3 to, float duration);

    Engine& engine_;
    TweenRunner runner_;
};

} // namespace engine
