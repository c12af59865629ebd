#pragma once

#include "platform/GameObject.h"
#include "platform/Handle.h"

#include <vector>

// The visibility of a fixed list of panels, pushed before an overlay opens and popped when it
// closes, so that closing it gives back exactly the screen it covered, including panels that
// changed while it was open. A pop with nothing pushed changes nothing.
class UiStateStack {
public:
    void SetElements(std::vector<engine::Handle<engine::GameObject>> elements) { elements_ = std::move(elements); }
    const std::vector<engine::Handle<engine::GameObject>>& elements() const { return elements_; }

    void Capture();
    // False when there was nothing to revert to.
    bool Revert();
    std::size_t depth() const { return states_.size(); }

private:
    std::vector<engine::Handle<engine::GameObject>> elements_;
    std::vector<std::vector<bool>> states_;
};
