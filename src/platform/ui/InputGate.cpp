/*
 * Switches one blocker object on and off as the opposite of allowed. Toggle records the answer
 * that IsAllowed returns, then lets Blocker find or build the object, so even a first Toggle(true)
 * creates it.
 */
#include "platform/ui/InputGate.h"

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/RectTransform.h"

namespace engine {

InputGate& InputGate::Current() { return Engine::Current().Get<InputGate>(); }

GameObject& InputGate::Blocker()
{
    if (GameObject* blocker = blocker_.get())
        return *blocker;
    GameObject& root = engine_.world().Create("Input Gate", &engine_.scenes().persistentScene());
    root.AddComponent<RectTransform>();
    root.AddComponent<CanvasScaler>().matchWidthOrHeight = 0.5f;
    root.AddComponent<Canvas>().sortingOrder = SORTING_ORDER;
    root.AddComponent<InputBlocker>();
    // Starts inactive, so building it does not close the gate; Toggle sets the real state right
    // after.
    root.SetActive(false);
    blocker_ = &root;
    return root;
}

void InputGate::Toggle(bool allowed)
{
    allowed_ = allowed;
    Blocker().SetActive(!allowed);
}

} // namespace engine
