/*
 * Turns queued pointer and key events into per-frame input state, and maps keys to their script
 * names. Injected events wait in a pending list until BeginFrame applies them in order, so state
 * stays steady during a frame. Held flags carry over between frames, while pressed and released
 * flags are rebuilt each time.
 */
#include "platform/Input.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

constexpr std::string_view kNames[] = {
    "escape",  "space",   "enter",   "backspace",  "tab",         "up",          "down",    "left",
    "right",   "keypad0", "keypad1", "keypad2",    "keypad3",     "keypad4",     "keypad5", "keypad6",
    "keypad7", "keypad8", "keypad9", "keypadplus", "keypadminus", "keypadenter", "a",       "b",
    "c",       "d",       "e",       "f",          "g",           "h",           "i",       "j",
    "k",       "l",       "m",       "n",          "o",           "p",           "q",       "r",
    "s",       "t",       "u",       "v",          "w",           "x",           "y",       "z",
};
// Checks the count only; the names must also follow the order of Key, because both lookups use the
// position as the key's value.
static_assert(std::size(kNames) == static_cast<std::size_t>(Key::Count));

} // namespace

std::string_view KeyName(Key key) { return kNames[static_cast<std::size_t>(key)]; }

bool ParseKey(std::string_view name, Key& out)
{
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        if (kNames[i] == name) {
            out = static_cast<Key>(i);
            return true;
        }
    }
    return false;
}

bool Input::anyKeyDown() const
{
    return pressedThisFrame_ || std::any_of(keyDown_.begin(), keyDown_.end(), [](bool b) { return b; });
}

void Input::InjectPointer(PointerPhase phase, Vector2 screenPosition)
{
    // The key and down values are fillers that BeginFrame does not read for pointer events.
    pending_.push_back({Event::Kind::Pointer, phase, screenPosition, Key::Escape, false});
}

void Input::InjectKey(Key key, bool down) { pending_.push_back({Event::Kind::Key, PointerPhase::Move, {}, key, down}); }

void Input::BeginFrame()
{
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    keyDown_.fill(false);
    keyUp_.fill(false);
    applied_.clear();
    // Pending is left empty for new events, and the applied list stays readable until the next
    // frame.
    applied_.swap(pending_);
    for (const Event& e : applied_) {
        if (e.kind == Event::Kind::Pointer) {
            position_ = e.position;
            // A second Down while held is no new press. Down and Up within one frame set both
            // flags and end not held, so a quick tap is not lost.
            if (e.phase == PointerPhase::Down && !held_) {
                held_ = true;
                pressedThisFrame_ = true;
            } else if (e.phase == PointerPhase::Up && held_) {
                held_ = false;
                releasedThisFrame_ = true;
            }
        } else {
            const std::size_t i = Index(e.key);
            // Compared with the held state before it is updated below, so repeated down events for
            // a held key do not count as new presses.
            if (e.down && !keyHeld_[i])
                keyDown_[i] = true;
            if (!e.down && keyHeld_[i])
                keyUp_[i] = true;
            keyHeld_[i] = e.down;
        }
    }
}

} // namespace engine
