/*
 * Turns JSON into clips and answers what a clip shows at a given moment. FromJson checks and sorts
 * the events, and ReadTrack does the same for each track's keys, so Sample and length can rely on
 * ordered keys and values of the right width without testing them again. FrameAt takes its wrap or
 * hold point from length, so a late key or event also affects which frame is shown. Bad input ends
 * in an exception that names the clip.
 */
#include "platform/anim/AnimationClip.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

int AnimationTrack::Width(const std::string& property)
{
    if (property == "scale" || property == "position")
        return 3;
    if (property == "color")
        return 4;
    if (property == "rotation" || property == "alpha" || property == "active")
        return 1;
    return 0;
}

// Needs keys sorted by time. Where two keys share a time the later one applies from that moment,
// which gives a jump: with keys at 0, 1, 1 and 2, time 1 starts from the second key at 1.
std::vector<float> AnimationTrack::Sample(float time) const
{
    if (keys.empty())
        return {};
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // The two returns above leave a time strictly inside the keys, so there is a key after it and
    // one before it, and both references are valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    if (stepped())
        return a.value;
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    std::vector<float> out(a.value.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = a.value[i] + (b.value[i] - a.value[i]) * t;
    return out;
}

float AnimationClip::length() const
{
    float len = frameRate > 0 ? static_cast<float>(frames.size()) / frameRate : 0.0f;
    for (const auto& e : events)
        len = std::max(len, e.time);
    for (const auto& t : tracks)
        if (!t.keys.empty())
            len = std::max(len, t.keys.back().time);
    return len;
}

// Returns -1 without frames. The pass can outlast the frames: 4 frames at 12 fps with an event at
// 0.5 s give a length of 0.5, and at 0.4 s the index is 4, which a looping clip wraps to 0 and any
// other holds at 3.
int AnimationClip::FrameAt(float time) const
{
    if (frames.empty())
        return -1;
    const int n = static_cast<int>(frames.size());
    const float len = length();
    if (len <= 0)
        return 0;
    float local = loop ? std::fmod(std::max(0.0f, time), len) : std::clamp(time, 0.0f, len);
    const int f = static_cast<int>(std::floor(local * frameRate));
    return loop ? f % n : std::clamp(f, 0, n - 1);
}

namespace {

[[noreturn]] void Fail(const std::string& clip, const std::string& what)
{
    throw std::runtime_error("clip \"" + clip + "\": " + what);
}

std::vector<float> ReadValue(const std::string& clip, const nlohmann::json& v, int width)
{
    std::vector<float> out;
    if (v.is_number())
        out.push_back(v.get<float>());
    else if (v.is_boolean())
        out.push_back(v.get<bool>() ? 1.0f : 0.0f);
    else if (v.is_array())
        for (const auto& x : v)
            out.push_back(x.get<float>());
    // A scale key may be one number for all three axes.
    if (out.size() == 1 && width == 3)
        out = {out[0], out[0], out[0]};
    // A colour given as three numbers is opaque.
    if (static_cast<int>(out.size()) == 3 && width == 4)
        out.push_back(1.0f);
    // Anything unreadable, such as a string, left the list empty and fails here too, as no
    // accepted width is 0.
    if (static_cast<int>(out.size()) != width)
        Fail(clip, "a key needs " + std::to_string(width) + " numbers");
    return out;
}

AnimationTrack ReadTrack(const std::string& clip, const nlohmann::json& j)
{
    AnimationTrack t;
    t.path = j.value("path", "");
    t.property = j.value("property", "");
    const int width = AnimationTrack::Width(t.property);
    if (width == 0)
        Fail(clip, "unknown track property \"" + t.property + "\"");
    for (const auto& k : j.at("keys"))
        t.keys.push_back({k.at("time").get<float>(), ReadValue(clip, k.at("value"), width)});
    // Stable, so keys with equal times keep their order in the JSON.
    std::stable_sort(t.keys.begin(), t.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    if (t.keys.empty())
        Fail(clip, "a track without keys");
    return t;
}

} // namespace

AnimationClip AnimationClip::FromJson(const std::string& name, const nlohmann::json& j)
{
    AnimationClip c;
    c.name = name;
    try {
        c.frameRate = j.value("fps", 12.0f);
        c.loop = j.value("loop", true);
        if (j.contains("frames"))
            c.frames = j.at("frames").get<std::vector<std::string>>();
        // Checked before the events are read, because an event placed by frame divides by this
        // rate: frame 6 at 12 fps is 0.5 s.
        if (!(c.frameRate > 0))
            Fail(name, "fps must be above 0");
        for (const auto& e : j.value("events", nlohmann::json::array())) {
            AnimationEvent ev;
            ev.function = e.at("function").get<std::string>();
            ev.time = e.contains("frame") ? e.at("frame").get<float>() / c.frameRate : e.value("time", 0.0f);
            ev.stringParameter = e.value("string", "");
            ev.floatParameter = e.value("float", 0.0f);
            ev.intParameter = e.value("int", 0);
            if (ev.function.empty() || ev.time < 0)
                Fail(name, "an event needs a function and a time from 0");
            c.events.push_back(std::move(ev));
        }
        std::stable_sort(c.events.begin(), c.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
        for (const auto& t : j.value("tracks", nlohmann::json::array()))
            c.tracks.push_back(ReadTrack(name, t));
    } catch (const nlohmann::json::exception& e) {
        // Only the JSON library's own errors are reworded here; what Fail throws is a
        // runtime_error and passes through unchanged.
        Fail(name, e.what());
    }
    return c;
}

} // namespace engine
