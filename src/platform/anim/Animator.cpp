/*
 * Steps a state machine and writes its result onto the object. Advance loads a changed controller
 * path, updates the machine, which gathers the events passed, applies the sprite and the tracks,
 * and dispatches the events last, so handlers see the new pose. The last shown state and frame are
 * remembered to avoid fetching the same sprite again; setting either to -1 forces a fresh write.
 * Registration with Animators follows the enabled state.
 */
#include "platform/anim/Animator.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/Animators.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace engine {

void Animator::DescribeFields(Fields& f)
{
    f("controller", controller);
    f("speed", speed);
    f("unscaledTime", unscaledTime);
    f("spriteSheet", spriteSheet);
}

void Animator::Awake() { LoadAuthoredController(); }

void Animator::LoadAuthoredController()
{
    // Also on the first step: a component added by code wakes before its fields are set.
    if (controller == loaded_)
        return;
    // Recorded before loading, so a path that yields no controller is not requested again on each
    // step.
    loaded_ = controller;
    SetController(controller.empty() ? nullptr : engine().Get<Animators>().LoadController(controller));
}

// Clearing the remembered frame makes the first step write the sprite even if the default state
// begins on the frame shown before.
void Animator::OnEnable()
{
    if (machine_)
        machine_->Reset();
    shownState_ = shownFrame_ = -1;
    engine().Get<Animators>().Register(*this);
}

void Animator::OnDisable() { engine().Get<Animators>().Unregister(*this); }

void Animator::SetController(std::shared_ptr<const AnimatorController> c)
{
    // Marks the current path as dealt with. Otherwise the next Advance could see an unloaded path
    // and replace the controller just given by code.
    loaded_ = controller;
    if (c)
        machine_.emplace(std::move(c));
    else
        machine_.reset();
    shownState_ = shownFrame_ = -1;
}

// Without a controller the setters drop the value rather than keep it for later, and the getters
// return false or 0. A new controller also builds a new machine, so values set earlier do not
// carry over.
void Animator::SetBool(const std::string& name, bool value)
{
    if (machine_)
        machine_->SetBool(name, value);
}

bool Animator::GetBool(const std::string& name) const { return machine_ && machine_->GetBool(name); }

void Animator::SetFloat(const std::string& name, float value)
{
    if (machine_)
        machine_->SetFloat(name, value);
}

float Animator::GetFloat(const std::string& name) const { return machine_ ? machine_->GetFloat(name) : 0.0f; }

void Animator::SetInteger(const std::string& name, int value)
{
    if (machine_)
        machine_->SetInteger(name, value);
}

int Animator::GetInteger(const std::string& name) const { return machine_ ? machine_->GetInteger(name) : 0; }

void Animator::SetTrigger(const std::string& name)
{
    if (machine_)
        machine_->SetTrigger(name);
}

void Animator::ResetTrigger(const std::string& name)
{
    if (machine_)
        machine_->ResetTrigger(name);
}

// Clearing the frame alone is enough, since ApplySprite skips only when both state and frame
// match. The sprite itself changes at the next Advance.
void Animator::Play(const std::string& state, float normalizedTime)
{
    if (machine_ && machine_->Play(state, normalizedTime))
        shownFrame_ = -1;
}

bool Animator::IsInState(const std::string& state) const { return machine_ && machine_->IsInState(state); }

std::string Animator::currentStateName() const { return machine_ ? machine_->currentState().name : std::string(); }

float Animator::normalizedTime() const { return machine_ ? machine_->normalizedTime() : 0.0f; }

float Animator::currentClipLength() const { return machine_ ? machine_->currentState().clip.length() : 0.0f; }

void Animator::Advance(float deltaTime, float unscaledDeltaTime)
{
    LoadAuthoredController();
    if (!machine_)
        return;
    // The controller is shared and immutable; holding it keeps the events alive through handlers
    // that might replace it.
    const auto keep = machine_->sharedController();
    // The list is a member reused between steps, so last step's events must go before the update
    // or they would fire again.
    events_.clear();
    // A negative speed counts as 0: the clip stands still instead of running backwards.
    machine_->Update((unscaledTime ? unscaledDeltaTime : deltaTime) * std::max(0.0f, speed), events_);
    ApplyPose();
    if (events_.empty())
        return;
    // Walks a copy, because a handler that leads back into Advance would clear the member list
    // during the loop.
    const std::vector<const AnimationEvent*> passed = events_;
    for (const AnimationEvent* e : passed)
        Dispatch(*e);
}

// Tracks are written on every step, unlike the sprite, so a value set elsewhere on an animated
// property lasts only until the next one.
void Animator::ApplyPose()
{
    ApplySprite();
    const AnimationClip& clip = machine_->currentState().clip;
    const float t = machine_->clipTime();
    for (const AnimationTrack& track : clip.tracks)
        ApplyTrack(track, t);
}

void Animator::ApplySprite()
{
    // The state's index is its distance from the start of the controller's state array, so
    // currentState must refer to an element of that array and not to a copy.
    const int state = static_cast<int>(&machine_->currentState() - machine_->controller().states().data());
    const int frame = machine_->frameIndex();
    if (frame < 0 || (state == shownState_ && frame == shownFrame_))
        return;
    // A world sprite, or a UI image (the animated previews of the menus).
    SpriteRef* shown = nullptr;
    if (auto* renderer = GetComponent<SpriteRenderer>())
        shown = &renderer->sprite;
    else if (auto* image = GetComponent<Image>())
        shown = &image->sprite;
    // Leaves before the frame is recorded, so a renderer added later gets its sprite on the next
    // step.
    if (!shown)
        return;
    shownState_ = state;
    shownFrame_ = frame;
    *shown = SpriteRef(engine().Get<RenderSystem>().sprites().Get(FramePath(machine_->currentFrame())));
}

// With the sheet "Customization/Skins/kunoichi", the frame "Skins/base/idle_0" becomes
// "Customization/Skins/kunoichi/idle_0"; a frame without a slash is appended whole.
std::string Animator::FramePath(const std::string& frame) const
{
    if (spriteSheet.empty())
        return frame;
    const auto slash = frame.rfind('/');
    return spriteSheet + "/" + (slash == std::string::npos ? frame : frame.substr(slash + 1));
}

namespace {

// The colour an alpha or colour track moves: a sprite's, or a UI element's.
Color* AnimatedColor(GameObject& object)
{
    if (auto* sr = object.GetComponent<SpriteRenderer>())
        return &sr->color;
    if (auto* g = object.GetComponent<Graphic>())
        return &g->color;
    return nullptr;
}

} // namespace

void Animator::ApplyTrack(const AnimationTrack& track, float time)
{
    // A path that matches no child is skipped silently, so one clip can serve objects that lack
    // some parts.
    Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
    if (!target)
        return;
    // The indexing below relies on the value having the property's full width, which reading the
    // clip from JSON enforces.
    const std::vector<float> v = track.Sample(time);
    if (track.property == "scale") {
        target->SetLocalScale({v[0], v[1], v[2]});
    } else if (track.property == "position") {
        target->SetLocalPosition({v[0], v[1], v[2]});
    } else if (track.property == "rotation") {
        // Only z is animated; x and y are read back so that they survive the write.
        const Vector3 e = target->localEulerAngles();
        target->SetLocalEulerAngles({e.x, e.y, v[0]});
    } else if (track.property == "active") {
        // A track cannot switch the animator's own object, and SetActive is called only when the
        // state really changes.
        if (target != &transform() && target->gameObject().activeSelf() != (v[0] > 0.5f))
            target->gameObject().SetActive(v[0] > 0.5f);
    } else if (Color* color = AnimatedColor(target->gameObject())) {
        if (track.property == "alpha")
            color->a = v[0];
        else
            *color = {v[0], v[1], v[2], v[3]};
    }
}

// Offers the event to each component that was present when it began. The pointers are copied first
// because a handler may add components, which could invalidate a walk over the live list.
void Animator::Dispatch(const AnimationEvent& event)
{
    AnimationEventTable table(event);
    std::vector<Component*> components;
    for (const auto& c : gameObject().components())
        components.push_back(c.get());
    for (Component* c : components)
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c))
            receiver->AnimationEvents(table);
    // Warns once per function name for this animator, or a looping clip would repeat the message
    // on every pass.
    if (table.calls() == 0 && std::find(warned_.begin(), warned_.end(), event.function) == warned_.end()) {
        warned_.push_back(event.function);
        Log::Warning("[Animator] AnimationEvent '" + event.function + "' on '" + gameObject().name() +
                     "' has no receiver");
    }
}

} // namespace engine
