#pragma once

#include "platform/Input.h"
#include "platform/Subsystem.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {

class Engine;

// Recorded input, one JSON object per line, for replaying a session frame by frame:
//   {"frame": 12, "pointer": "down", "x": 270, "y": 300}
//   {"frame": 30, "key": "escape", "down": true}
// Frames count from 1, the first frame the program runs. Pointer positions are screen pixels with
// the origin at the bottom left.
struct InputScriptEvent {
    std::uint64_t frame = 0;
    Input::Event event{};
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
    Engine& engine_;
    std::vector<InputScriptEvent> events_;
    std::size_t next_ = 0;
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
