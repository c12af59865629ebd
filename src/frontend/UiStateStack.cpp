/*
 * Saves and restores the panels' active flags by list position, last in first out, so the list
 * must keep its order between Capture and Revert.
 */
#include "frontend/UiStateStack.h"

void UiStateStack::Capture()
{
    std::vector<bool> state;
    state.reserve(elements_.size());
    // A dead handle is stored as false, which keeps the later positions aligned.
    for (const auto& element : elements_)
        state.push_back(element && element->activeSelf());
    states_.push_back(std::move(state));
}

bool UiStateStack::Revert()
{
    if (states_.empty())
        return false;
    const std::vector<bool> state = std::move(states_.back());
    states_.pop_back();
    for (std::size_t i = 0; i < elements_.size() && i < state.size(); ++i)
        if (engine::GameObject* element = elements_[i].get())
            element->SetActive(state[i]);
    return true;
}
