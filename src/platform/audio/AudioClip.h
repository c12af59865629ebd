#pragma once

#include "platform/audio/PcmBuffer.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

// A sound loaded from a WAV or OGG file. Loading reads the file's header only; the samples are
// decoded once, the first time something asks for them (a backend playing the clip), so a run
// without sound never decodes. Long clips (music) are streamed from the file when a backend can.
class AudioClip {
public:
    // Clips at least this long are streamed.
    static constexpr float kStreamFromSeconds = 10.0f;

    // `name` is the resource path it was loaded by ("Sounds/Jump"). Null, with `error` set,
    // when the file cannot be read.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& file, std::string name,
                                               std::string* error = nullptr);
    // A clip made in memory (tests, generated tones).
    static std::shared_ptr<AudioClip> FromPcm(std::string name, PcmBuffer pcm);

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    float length() const { return length_; }
    bool streamed() const { return streamed_; }
    // The decoded samples, decoded on the first call (empty if that fails).
    const PcmBuffer& pcm() const;

private:
    AudioClip() = default;

    std::string name_;
    std::string file_;
    float length_ = 0;
    bool streamed_ = false;
    mutable std::optional<PcmBuffer> pcm_;
};

} // namespace engine
