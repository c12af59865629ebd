#pragma once

#include "platform/audio/PcmBuffer.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

// A sound in a WAV or OGG file. Loading only checks that the file is a sound; its header is read
// the first time its length is asked for (a backend starting it), and its samples are decoded
// once, the first time a backend needs them. A run that plays no sound reads no sound. Long clips
// (music) are streamed from the file when a backend can.
class AudioClip {
public:
    // Clips at least this long are streamed.
    static constexpr float kStreamFromSeconds = 10.0f;

    // `name` is the resource path it was loaded by ("Sounds/Jump"). Null, with `error` set,
    // when the file cannot be read or is no sound.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& file, std::string name, std::string* error = nullptr);
    // A clip made in memory (tests, generated tones).
    static std::shared_ptr<AudioClip> FromPcm(std::string name, PcmBuffer pcm);

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    // In seconds, as decoded (0 for a file whose header cannot be read).
    float length() const;
    bool streamed() const;
    // The decoded samples, decoded on the first call (empty if that fails).
    const PcmBuffer& pcm() const;

private:
    AudioClip() = default;
    // Reads the header, once.
    void Probe() const;

    std::string name_;
    std::string file_;
    mutable bool probed_ = false;
    mutable float length_ = 0;
    mutable bool streamed_ = false;
    mutable std::optional<PcmBuffer> pcm_;
};

} // namespace engine
