#pragma once

#include "platform/Input.h"
#include "platform/Subsystem.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;

// Recorded input, one JSON object per line, for replaying a session frame by frame:
//   {"frame": 12, "pointer": "down", "x": 270, "y": 300}
//   {"frame": 30, "key": "escape", "down": true}
//   {"frame": 40, "tap": "HomeCanvas/ModeSelect/StoryButton"}
// A tap names a UI object by its path from its scene's root and presses the centre of its
// rectangle on that frame, releasing on the next; a path that is missing or hidden when the
// frame comes stops the program (LoadError), since a script that taps nothing proves nothing.
// Frames count from 1, the first frame the program runs. Pointer positions are screen pixels with
// the origin at the bottom left.
struct InputScriptEvent {
    std::uint64_t frame = 0;
    Input::Event event{};
    std::string tap;   // the UI object's path when the line is a tap
    std::string where; // "file:line" of the line, for the error a failed tap reports
};

// Parses a script; throws LoadError naming the file and line for anything malformed.
std::vector<InputScriptEvent> ParseInputScript(const std::string& text, const std::string& file);
std::string FormatInputEvent(std::uint64_t frame, const Input::Event& e);

// Feeds a parsed script into the engine's input, frame by frame.
class ScriptedInput final : public Subsystem {
public:
    explicit ScriptedInput(Engine& engine) : engine_(engine) {}
    void Load(std::vector<InputScriptEvent> events);
    void OnPhase(FramePhase phase) override;
    bool finished() const { return next_ >= events_.size(); }

private:
    void Tap(const InputScriptEvent& e);

    Engine& engine_;
    std::vector<InputScriptEvent> events_;
    std::size_t next_ = 0;
    std::optional<Vector2> releaseAt_; // the tap pressed last frame lifts here
};

// Writes every frame's applied input to a script file, to turn a played session into a replay.
class InputRecorder final : public Subsystem {
public:
    explicit InputRecorder(Engine& engine) : engine_(engine) {}
    bool Open(const std::filesystem::path& file);
    void OnPhase(FramePhase phase) override;

private:
    Engine& engine_;
    std::ofstream out_;
};

} // namespace engine
