#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Interleaved signed 16-bit audio, the form every clip is kept in once decoded.
struct PcmBuffer {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    float seconds() const { return sampleRate > 0 ? static_cast<float>(frames()) / sampleRate : 0.0f; }
};

// Stretches or squeezes the buffer by `ratio` output frames per input frame with linear
// interpolation. Changing the rate (ratio = to / from) and playing at a pitch (ratio = 1 / pitch)
// are both this one operation.
PcmBuffer ResampleLinear(const PcmBuffer& in, double ratio);

// The buffer at another sample rate, same duration.
PcmBuffer ConvertRate(const PcmBuffer& in, int sampleRate);

// The buffer played `pitch` times as fast: higher and shorter, as a tape would.
PcmBuffer ApplyPitch(const PcmBuffer& in, float pitch);

// Mono is copied to every channel; more channels fold into the target count by averaging.
PcmBuffer ConvertChannels(const PcmBuffer& in, int channels);

// Multiplies every sample, saturating at the 16-bit range.
void ApplyGain(std::int16_t* samples, std::size_t count, float gain);

} // namespace engine
