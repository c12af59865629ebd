/*
 * Filters trigger contacts by one tag and passes matches on to the callback given to Initialize;
 * an empty tag matches nothing.
 */
#include "combat/MonkeyCompanionTrigger.h"

#include "platform/physics/Collider2D.h"

void MonkeyCompanionTrigger::Initialize(const std::string& triggeringTag, std::function<void()> onTriggerEnterCallback)
{
    trigger = triggeringTag;
    subscription_ = OnTriggerEnterAction.Subscribe(std::move(onTriggerEnterCallback));
}

void MonkeyCompanionTrigger::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (!trigger.empty() && other.CompareTag(trigger))
        OnTriggerEnterAction.Invoke();
}
