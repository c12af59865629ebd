/*
 * Turns the press tracked by UiSystem into a look and into calls on other objects. LateUpdate
 * polls isPressed and hands the answer to ApplyLook, so the press itself is not stored here. Click
 * checks IsInteractable once, runs onClick, then sends the scene's bindings by name through the
 * UiEventReceiver components of their targets. The private state kept between frames is only the
 * sprite swap.
 */
#include "platform/ui/Button.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEventReceiver.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void ButtonCall::DescribeFields(Fields& f)
{
    f("target", target);
    f("method", method);
    f("argument", argument);
}

Button::Button(const Button& o)
    : ComponentOf<Button>(o), interactable(o.interactable), targetGraphic(o.targetGraphic), normalColor(o.normalColor),
      pressedColor(o.pressedColor), disabledColor(o.disabledColor), pressedSprite(o.pressedSprite),
      onClickCalls(o.onClickCalls)
{}

void Button::DescribeFields(Fields& f)
{
    f("interactable", interactable);
    f("targetGraphic", targetGraphic);
    f("normalColor", normalColor);
    f("pressedColor", pressedColor);
    f("disabledColor", disabledColor);
    f("pressedSprite", pressedSprite);
    f("onClickCalls", onClickCalls);
}

void Button::Awake()
{
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
}

bool Button::IsInteractable() const
{
    if (!interactable)
        return false;
    // The walk starts at the button's own object, so a group beside the button counts too, and one
    // closed group anywhere up the chain is enough.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (const auto* group = o->GetComponent<CanvasGroup>(); group && !group->interactable)
            return false;
    return true;
}

bool Button::isPressed() const
{
    const auto* ui = engine().Find<UiSystem>();
    return ui && ui->pressedButton() == this;
}

void Button::Click()
{
    if (!IsInteractable())
        return;
    onClick.Invoke();
    RunBoundCalls();
}

void Button::RunBoundCalls()
{
    // Copied: a handler may change the button's bindings or destroy it.
    const std::vector<ButtonCall> calls = onClickCalls;
    for (const auto& call : calls) {
        GameObject* target = call.target.get();
        if (!target)
            continue; // the bound object is gone
        // Summed over all receivers, so the warning appears only when none of them took the call.
        int handled = 0;
        for (auto* receiver : target->GetComponents<UiEventReceiver>()) {
            UiEventTable table(call.method, call.argument);
            receiver->UiEvents(table);
            handled += table.calls();
        }
        if (handled == 0)
            Log::Warning("[Button] nothing on \"" + target->name() + "\" answers \"" + call.method + "\"");
    }
}

void Button::LateUpdate() { ApplyLook(isPressed()); }

// Puts the normal sprite back even if the press is still held.
void Button::OnDisable() { ApplyLook(false); }

void Button::ApplyLook(bool pressed)
{
    Graphic* graphic = targetGraphic.get();
    if (!graphic)
        return;
    // Disabled wins over pressed. The tint is a separate factor, so the graphic's own colour is
    // left alone.
    graphic->SetStateTint(!IsInteractable() ? disabledColor : pressed ? pressedColor : normalColor);
    auto* image = dynamic_cast<Image*>(graphic);
    if (!image || !pressedSprite.path().size())
        return;
    // The flag makes the swap happen once per press; saving again while pressed would record
    // pressedSprite as the normal one.
    if (pressed && !showingPressedSprite_) {
        normalSprite_ = image->sprite;
        image->sprite = pressedSprite;
        showingPressedSprite_ = true;
    } else if (!pressed && showingPressedSprite_) {
        image->sprite = normalSprite_;
        showingPressedSprite_ = false;
    }
}

} // namespace engine
