#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/render/SpriteRef.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Graphic;

// A click bound in a scene: the method a component of the target object declares by name (see
// UiEventReceiver), with an optional argument.
struct ButtonCall {
    Handle<GameObject> target;
    std::string method;
    std::string argument;
    void DescribeFields(Fields& f);
};

// A pressable element. A press that is released over the same button clicks it: onClick's
// listeners run in subscription order, in the frame of the release (after Update). While pressed
// the target graphic (the one on the same object unless set) takes pressedColor, and an Image
// target shows pressedSprite if one is given; a button that is not interactable shows
// disabledColor and ignores presses, but still stops them from reaching what is below.
class Button : public ComponentOf<Button> {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    SpriteRef pressedSprite;

    // Code listeners, then the calls bound in the scene.
    Event<> onClick;
    std::vector<ButtonCall> onClickCalls;

    Button() = default;
    // A copy takes the authored look, not the listeners (those belong to whoever subscribed).
    Button(const Button& other);

    void DescribeFields(Fields& f) override;
    void Awake() override;
    // Keeps the target graphic's look in step with the button's state.
    void LateUpdate() override;
    void OnDisable() override;

    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    bool isPressed() const;
    // What a tap does: the click listeners and bound calls, if the button is interactable.
    void Click();

private:
    void ApplyLook(bool pressed);
    void RunBoundCalls();
    SpriteRef normalSprite_;
    bool showingPressedSprite_ = false;
};

} // namespace engine
