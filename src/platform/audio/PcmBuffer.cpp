/*
 * Reshapes interleaved 16-bit audio by rate, pitch, channel count and gain. Rate and pitch changes
 * both end in ResampleLinear with different ratios, and computed samples pass through Saturate,
 * which rounds and clamps them instead of letting them wrap. The conversions leave their input
 * alone and return a new buffer, a plain copy when nothing needs changing, while ApplyGain works
 * in place.
 */
#include "platform/audio/PcmBuffer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::int16_t Saturate(float v) { return static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L)); }

} // namespace

PcmBuffer ResampleLinear(const PcmBuffer& in, double ratio)
{
    PcmBuffer out;
    out.sampleRate = in.sampleRate;
    out.channels = in.channels;
    const std::size_t inFrames = in.frames();
    // Written as a negated comparison so that NaN is caught too; the result then has the input's
    // format but no frames.
    if (inFrames == 0 || !(ratio > 0) || !std::isfinite(ratio))
        return out;

    const auto outFrames = static_cast<std::size_t>(std::max(1.0, std::floor(inFrames * ratio)));
    const int ch = in.channels;
    out.samples.resize(outFrames * ch);
    const double step = 1.0 / ratio;
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double pos = f * step;
        // Both neighbours are held at the last frame. Two frames at ratio 2 are read at 0, 0.5, 1
        // and 1.5; at 1.5 both indexes are 1, so the last sample repeats.
        const auto i0 = std::min(static_cast<std::size_t>(pos), inFrames - 1);
        const std::size_t i1 = std::min(i0 + 1, inFrames - 1);
        const auto frac = static_cast<float>(pos - static_cast<double>(i0));
        for (int c = 0; c < ch; ++c) {
            const float a = in.samples[i0 * ch + c];
            const float b = in.samples[i1 * ch + c];
            out.samples[f * ch + c] = Saturate(a + (b - a) * frac);
        }
    }
    return out;
}

PcmBuffer ConvertRate(const PcmBuffer& in, int sampleRate)
{
    if (sampleRate <= 0 || sampleRate == in.sampleRate)
        return in;
    PcmBuffer out = ResampleLinear(in, static_cast<double>(sampleRate) / in.sampleRate);
    // ResampleLinear copies the input's rate, so the new one is set here; otherwise the duration
    // would come out wrong.
    out.sampleRate = sampleRate;
    return out;
}

// The sample rate stays as it was, so pitch 2 (ratio 0.5) leaves half the frames and half the
// duration.
PcmBuffer ApplyPitch(const PcmBuffer& in, float pitch)
{
    if (pitch == 1.0f)
        return in;
    // A pitch of zero or below would never finish; the slowest we play is a hundredth.
    return ResampleLinear(in, 1.0 / std::max(0.01f, std::abs(pitch)));
}

PcmBuffer ConvertChannels(const PcmBuffer& in, int channels)
{
    if (channels <= 0 || channels == in.channels || in.channels <= 0)
        return in;
    PcmBuffer out;
    out.sampleRate = in.sampleRate;
    out.channels = channels;
    const std::size_t frames = in.frames();
    out.samples.resize(frames * channels);
    for (std::size_t f = 0; f < frames; ++f) {
        const std::int16_t* src = &in.samples[f * in.channels];
        std::int16_t* dst = &out.samples[f * channels];
        if (in.channels == 1) {
            std::fill(dst, dst + channels, src[0]);
            continue;
        }
        // Each target channel averages the source channels that fold onto it.
        for (int c = 0; c < channels; ++c) {
            float sum = 0;
            int n = 0;
            // Folding 6 channels into 2, target 0 averages sources 0, 2 and 4, and target 1
            // averages 1, 3 and 5.
            for (int s = c; s < in.channels; s += channels) {
                sum += src[s];
                ++n;
            }
            // When targets outnumber sources, the extra ones repeat them: going from 2 to 4,
            // target 3 finds nothing to average and copies source 1.
            dst[c] = n > 0 ? Saturate(sum / n) : src[c % in.channels];
        }
    }
    return out;
}

void ApplyGain(std::int16_t* samples, std::size_t count, float gain)
{
    if (gain == 1.0f)
        return;
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = Saturate(samples[i] * gain);
}

} // namespace engine
