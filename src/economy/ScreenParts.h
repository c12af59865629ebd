#pragma once

#include "platform/GameObject.h"
#include "platform/Handle.h"

#include <string>

namespace engine {
class Text;
}

// Shows or hides an optional part of a screen; an unassigned part is simply not there.
inline void SetShown(const engine::Handle<engine::GameObject>& part, bool shown)
{
    if (engine::GameObject* o = part.get())
        o->SetActive(shown);
}

inline bool IsShown(const engine::Handle<engine::GameObject>& part)
{
    const engine::GameObject* o = part.get();
    return o && o->activeInHierarchy();
}

// Writes an optional label.
void SetLabel(const engine::Handle<engine::Text>& label, const std::string& text);
