/*
 * Renders voices into one 16-bit stereo buffer without moving their clocks. The voices are summed
 * as floats, the caller's filter runs over the sum, and the listener's gain, rounding and clamping
 * come last, so loud overlaps are not cut off before they are filtered.
 */
#include "platform/audio/AudioMixdown.h"

#include "platform/audio/AudioDecoder.h"

#include <algorithm>
#include <cmath>

namespace engine {

PcmBuffer Mixdown(const std::vector<const Voice*>& voices, std::size_t frames, float listenerVolume,
                  LowPassFilter& filter)
{
    constexpr int ch = AudioDecoder::kChannels;
    std::vector<float> sum(frames * ch, 0.0f);
    for (const Voice* v : voices) {
        const PcmBuffer& pcm = v->clip->pcm();
        const std::size_t length = pcm.frames();
        if (length == 0 || pcm.channels != ch)
            continue;
        double pos = static_cast<double>(v->time) * pcm.sampleRate;
        // Only the size of the pitch counts: -1 steps like 1, and 0 stays on one sample.
        const double step = std::abs(v->pitch);
        for (std::size_t f = 0; f < frames; ++f, pos += step) {
            auto at = static_cast<std::size_t>(pos);
            if (at >= length) {
                if (!v->loop)
                    break;
                // In a 5-frame loop, position 12 reads frame 2.
                at %= length;
            }
            for (int c = 0; c < ch; ++c)
                sum[f * ch + c] += v->volume * pcm.samples[at * ch + c];
        }
    }
    filter.Process(sum.data(), frames, ch);
    PcmBuffer out;
    out.samples.resize(sum.size());
    for (std::size_t i = 0; i < sum.size(); ++i)
        out.samples[i] = static_cast<std::int16_t>(std::clamp(std::lround(sum[i] * listenerVolume), -32768L, 32767L));
    return out;
}

} // namespace engine
