/*
 * Turns input scripts into events, plays them back by frame number, and writes live input in the
 * same line format. ParseInputScript checks every line up front and sorts by frame, which lets
 * ScriptedInput walk the list with a single index during the Input phase. InputRecorder works at
 * the other end of the frame, formatting the events that were applied. Only taps are resolved
 * during playback, because their target depends on the UI present at that moment.
 */
#include "platform/ScriptedInput.h"

#include "platform/Engine.h"
#include "platform/LoadError.h"
#include "platform/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace engine {

std::vector<InputScriptEvent> ParseInputScript(const std::string& text, const std::string& file)
{
    std::vector<InputScriptEvent> out;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so error messages match the line
        // shown in an editor.
        ++lineNo;
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
            continue;
        const std::string where = file + ":" + std::to_string(lineNo) + ": ";
        // With exceptions turned off, bad JSON gives a discarded value, which lets the next check
        // report it with file and line.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object())
            throw LoadError(where + "not a JSON object");
        // Only a non-negative integer passes: 12 is accepted, while -1, 12.0 and "12" are refused.
        if (!j.contains("frame") || !j["frame"].is_number_unsigned())
            throw LoadError(where + "needs a \"frame\" number");
        InputScriptEvent e;
        e.frame = j["frame"].get<std::uint64_t>();
        e.where = file + ":" + std::to_string(lineNo);
        // The first of tap, pointer and key that is present decides the kind of line; the others
        // are then ignored.
        if (j.contains("tap")) {
            if (!j["tap"].is_string() || j["tap"].get<std::string>().empty())
                throw LoadError(where + "\"tap\" names a UI object by its path");
            e.tap = j["tap"].get<std::string>();
        } else if (j.contains("pointer")) {
            const std::string phase = j["pointer"].is_string() ? j["pointer"].get<std::string>() : "";
            e.event.kind = Input::Event::Kind::Pointer;
            if (phase == "down")
                e.event.phase = Input::PointerPhase::Down;
            else if (phase == "move")
                e.event.phase = Input::PointerPhase::Move;
            else if (phase == "up")
                e.event.phase = Input::PointerPhase::Up;
            else
                throw LoadError(where + "\"pointer\" is down, move or up");
            if (!j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number())
                throw LoadError(where + "a pointer event needs \"x\" and \"y\"");
            e.event.position = {j["x"].get<float>(), j["y"].get<float>()};
        } else if (j.contains("key")) {
            e.event.kind = Input::Event::Kind::Key;
            if (!j["key"].is_string() || !ParseKey(j["key"].get<std::string>(), e.event.key))
                throw LoadError(where + "unknown key " + j["key"].dump());
            if (j.contains("down") && !j["down"].is_boolean())
                throw LoadError(where + "\"down\" is true or false, not " + j["down"].dump());
            // A key line without "down" counts as a press, so a release has to say false.
            e.event.down = j.value("down", true);
        } else {
            throw LoadError(where + "needs \"pointer\", \"key\" or \"tap\"");
        }
        out.push_back(e);
    }
    // Stable, so lines of the same frame keep their file order: a down and an up both on frame 12
    // must not swap. Lines may otherwise be written in any order.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return out;
}

std::string FormatInputEvent(std::uint64_t frame, const Input::Event& e)
{
    // The ordered variant keeps members as inserted, so each line starts with its frame; dump
    // without indent keeps it on one line, as the parser requires.
    nlohmann::ordered_json j;
    j["frame"] = frame;
    if (e.kind == Input::Event::Kind::Pointer) {
        j["pointer"] = e.phase == Input::PointerPhase::Down ? "down"
                       : e.phase == Input::PointerPhase::Up ? "up"
                                                            : "move";
        j["x"] = e.position.x;
        j["y"] = e.position.y;
    } else {
        j["key"] = std::string(KeyName(e.key));
        j["down"] = e.down;
    }
    return j.dump();
}

void ScriptedInput::Load(std::vector<InputScriptEvent> events)
{
    events_ = std::move(events);
    next_ = 0;
}

void ScriptedInput::OnPhase(FramePhase phase)
{
    if (phase != FramePhase::Input)
        return;
    const std::uint64_t frame = engine_.time().frameCount();
    Input& input = engine_.input();
    // The lift comes before this frame's own events, so a tap played on frame 40 is released on 41
    // ahead of a new press scripted for 41.
    if (releaseAt_) {
        input.InjectPointer(Input::PointerPhase::Up, *releaseAt_);
        releaseAt_.reset();
    }
    // Plays everything due, not just exact matches: with events on 12, 12 and 30, frame 12 plays
    // two and leaves next_ at the third. An event whose frame has already passed is played at the
    // next chance, so it cannot block those behind it.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const InputScriptEvent& line = events_[next_++];
        const Input::Event& e = line.event;
        if (!line.tap.empty())
            Tap(line);
        else if (e.kind == Input::Event::Kind::Pointer)
            input.InjectPointer(e.phase, e.position);
        else
            input.InjectKey(e.key, e.down);
    }
}

void ScriptedInput::Tap(const InputScriptEvent& e)
{
    // Looked up only now, so the path may name an object that did not exist when the script was
    // loaded. The position found is kept for the release, which therefore lands on the same point
    // even if the object moves.
    const UiSystem::TapTarget target = engine_.Get<UiSystem>().FindTapTarget(e.tap);
    if (!target.error.empty())
        throw LoadError(e.where + ": tap \"" + e.tap + "\": " + target.error);
    engine_.input().InjectPointer(Input::PointerPhase::Down, target.screen);
    releaseAt_ = target.screen;
}

bool InputRecorder::Open(const std::filesystem::path& file)
{
    // Truncating drops an earlier recording, whose frame numbers would otherwise mix with the new
    // ones.
    out_.open(file, std::ios::trunc);
    return static_cast<bool>(out_);
}

void InputRecorder::OnPhase(FramePhase phase)
{
    // Read after the frame has applied them: what the game saw is what a replay must feed.
    if (phase != FramePhase::EndOfFrame || !out_)
        return;
    for (const Input::Event& e : engine_.input().eventsThisFrame())
        out_ << FormatInputEvent(engine_.time().frameCount(), e) << '\n';
    // Flushed each frame so that a run that ends abruptly still leaves its recording up to that
    // point.
    out_.flush();
}

} // namespace engine
