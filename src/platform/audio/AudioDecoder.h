#pragma once

#include "platform/audio/PcmBuffer.h"

#include <optional>
#include <string>

namespace engine {

// Reads WAV and OGG files (and whatever else the sound-file library knows) into the engine's
// one PCM form: 16-bit at AudioDecoder::kSampleRate, kChannels channels.
class AudioDecoder {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    struct Info {
        float seconds = 0;
        int sampleRate = 0;
        int channels = 0;
        long long frames = 0;
    };

    // Reads only the header: enough to know a clip's length without decoding it.
    static std::optional<Info> Probe(const std::string& file, std::string* error = nullptr);
    static std::optional<PcmBuffer> Decode(const std::string& file, std::string* error = nullptr);
    // The length Decode's samples will have (the file's frames at kSampleRate), from the header.
    static float DecodedSeconds(const Info& info);
};

} // namespace engine
