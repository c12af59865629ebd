#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

// A call the clip makes at a moment of its timeline: a method, by name, on the components of
// the animated object ("FireBullet", "AnimEv_PlaySound").
struct AnimationEvent {
    float time = 0; // seconds into the clip
    std::string function;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

// One animated value of the object or of a child found by `path` ("Head/Eye"): a few keys,
// linearly interpolated. Values have the property's width: scale and position 3, rotation 1
// (degrees about the screen axis), alpha 1, color 4, active 1 (stepped, above 0.5 is active).
struct AnimationTrack {
    struct Key {
        float time = 0;
        std::vector<float> value;
    };
    std::string path;
    std::string property;
    std::vector<Key> keys;

    static int Width(const std::string& property);
    // The value at `time` (held before the first and after the last key).
    std::vector<float> Sample(float time) const;
    bool stepped() const { return property == "active"; }
};

// Sprite frames at a frame rate, with events and property tracks.
struct AnimationClip {
    std::string name;
    std::vector<std::string> frames; // sprite resource paths, one per frame
    float frameRate = 12;
    bool loop = true;
    std::vector<AnimationEvent> events; // sorted by time
    std::vector<AnimationTrack> tracks;

    // Seconds of one pass: the frames' span, or the last key or event when longer.
    float length() const;
    // The frame shown `time` seconds into the state (wrapped when looping, held at the end).
    int FrameAt(float time) const;

    // Reads {"frames": [...], "fps": 12, "loop": true, "events": [...], "tracks": [...]}; throws
    // std::runtime_error naming the fault.
    static AnimationClip FromJson(const std::string& name, const nlohmann::json& j);
};

} // namespace engine
