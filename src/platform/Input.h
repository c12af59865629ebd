#pragma once

#include "platform/Math.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine {

enum class Key {
    Escape,
    Space,
    Enter,
    Backspace,
    Tab,
    Up,
    Down,
    Left,
    Right,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPlus,
    KeypadMinus,
    KeypadEnter,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Count
};

// Name used in input scripts ("escape", "keypad5", "a").
std::string_view KeyName(Key key);
bool ParseKey(std::string_view name, Key& out);

// The primary pointer (mouse or first touch) and the keyboard as this frame sees them. Sources
// (the window, a script, a bot, a test) inject events between frames; BeginFrame turns them into
// this frame's pressed, held and released states.
class Input {
public:
    // ---- reading -------------------------------------------------------------------------------
    bool GetMouseButtonDown(int button = 0) const { return button == 0 && pressedThisFrame_; }
    bool GetMouseButton(int button = 0) const { return button == 0 && held_; }
    bool GetMouseButtonUp(int button = 0) const { return button == 0 && releasedThisFrame_; }
    // Screen pixels, origin at the bottom left, as the camera's conversions expect.
    Vector2 mousePosition() const { return position_; }
    int touchCount() const { return held_ ? 1 : 0; }

    bool GetKeyDown(Key k) const { return keyDown_[Index(k)]; }
    bool GetKey(Key k) const { return keyHeld_[Index(k)]; }
    bool GetKeyUp(Key k) const { return keyUp_[Index(k)]; }
    bool anyKeyDown() const;

    // Screen size in pixels, kept by the window or the headless frame size.
    Vector2 screenSize() const { return screen_; }
    void SetScreenSize(Vector2 size) { screen_ = size; }

    // ---- feeding -------------------------------------------------------------------------------
    enum class PointerPhase { Down, Move, Up };
    void InjectPointer(PointerPhase phase, Vector2 screenPosition);
    void InjectKey(Key key, bool down);
    // Applies the events injected since the last frame.
    void BeginFrame();

    // What happened this frame, for recording a session.
    struct Event {
        enum class Kind { Pointer, Key } kind;
        PointerPhase phase;
        Vector2 position;
        Key key;
        bool down;
    };
    const std::vector<Event>& eventsThisFrame() const { return applied_; }

private:
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }

    std::vector<Event> pending_;
    std::vector<Event> applied_;
    Vector2 position_{};
    Vector2 screen_{540, 960};
    bool held_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyHeld_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyDown_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyUp_{};
};

} // namespace engine
