#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// A second-order (biquad) low-pass on interleaved 16-bit frames, the muffling heard while the
// player aims in slow motion. It keeps its history between calls so a stream cut into mixer
// buffers filters as one signal. Changing the cutoff keeps the history, which avoids clicks.
class LowPassFilter {
public:
    static constexpr int kMaxChannels = 8;

    explicit LowPassFilter(int sampleRate = 44100, float cutoffHz = 22000.0f, float q = 0.7071f);

    // Recomputes the coefficients; the cutoff is held below the Nyquist frequency.
    void SetCutoff(float cutoffHz);
    float cutoff() const { return cutoff_; }
    int sampleRate() const { return sampleRate_; }

    // Filters `frames` interleaved frames of `channels` samples in place.
    void Process(std::int16_t* samples, std::size_t frames, int channels);
    void Process(float* samples, std::size_t frames, int channels);
    void Reset();

private:
    struct History {
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    float Step(History& h, float x) const;

    int sampleRate_;
    float q_;
    float cutoff_ = 0;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    std::array<History, kMaxChannels> history_{};
};

} // namespace engine
