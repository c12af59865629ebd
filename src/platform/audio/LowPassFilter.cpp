/*
 * Filters interleaved audio with a biquad, keeping a separate history for each channel so that
 * they do not mix. SetCutoff derives the coefficients, and Step combines them with the last two
 * inputs and outputs. Both Process overloads use the same histories, so one filter should follow
 * one continuous stream, with Reset before an unrelated one.
 */
#include "platform/audio/LowPassFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// A q of zero or below would make alpha infinite or negative, so it falls back to 0.7071.
LowPassFilter::LowPassFilter(int sampleRate, float cutoffHz, float q)
    : sampleRate_(std::max(1, sampleRate)), q_(q > 0 ? q : 0.7071f)
{
    SetCutoff(cutoffHz);
}

void LowPassFilter::SetCutoff(float cutoffHz)
{
    // Above ~0.49 of the sample rate the biquad's poles reach the unit circle.
    const float nyquistGuard = 0.49f * static_cast<float>(sampleRate_);
    // At 44100 Hz the ceiling is 21609 Hz, so a request for 22000 ends up there, as does a
    // non-finite one.
    cutoff_ = std::clamp(std::isfinite(cutoffHz) ? cutoffHz : nyquistGuard, 10.0f, nyquistGuard);

    // The cookbook low-pass: unity gain at DC, -3 dB at the cutoff for q = 1/sqrt(2).
    const double w0 = 2.0 * std::numbers::pi * cutoff_ / sampleRate_;
    const double cosw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q_);
    // Dividing every coefficient by a0 here spares Step a division per sample.
    const double a0 = 1.0 + alpha;
    b0_ = static_cast<float>((1.0 - cosw) / 2.0 / a0);
    b1_ = static_cast<float>((1.0 - cosw) / a0);
    b2_ = b0_;
    a1_ = static_cast<float>(-2.0 * cosw / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
}

float LowPassFilter::Step(History& h, float x) const
{
    const float y = b0_ * x + b1_ * h.x1 + b2_ * h.x2 - a1_ * h.y1 - a2_ * h.y2;
    // The older slot is filled first; the other way round, x would land in both.
    h.x2 = h.x1;
    h.x1 = x;
    h.y2 = h.y1;
    h.y1 = y;
    return y;
}

void LowPassFilter::Process(std::int16_t* samples, std::size_t frames, int channels)
{
    channels = std::clamp(channels, 1, kMaxChannels);
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            std::int16_t& s = samples[f * channels + c];
            const float y = Step(history_[c], static_cast<float>(s));
            // The filter can overshoot at a steep edge, so the value is clamped before narrowing,
            // while the history keeps the unclamped one.
            s = static_cast<std::int16_t>(std::clamp(std::lround(y), -32768L, 32767L));
        }
    }
}

void LowPassFilter::Process(float* samples, std::size_t frames, int channels)
{
    channels = std::clamp(channels, 1, kMaxChannels);
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples[f * channels + c] = Step(history_[c], samples[f * channels + c]);
}

void LowPassFilter::Reset() { history_.fill(History{}); }

} // namespace engine
