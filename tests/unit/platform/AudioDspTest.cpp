/*
 * Checks the low-pass filter and the PCM conversions on generated signals. Helpers build a sum of
 * sines, run a copy through a fresh filter and measure the energy at one frequency, so a test can
 * state the loss in decibels against the unfiltered input. Other tests compare exact samples,
 * which shows state carried between blocks, channel separation and saturation.
 */
#include "platform/audio/LowPassFilter.h"
#include "platform/audio/PcmBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace engine;

namespace {

constexpr int kRate = 44100;

std::vector<float> Tone(std::initializer_list<float> hz, int frames, float amplitude = 0.2f)
{
    std::vector<float> out(frames);
    for (int i = 0; i < frames; ++i)
        for (float f : hz)
            out[i] += amplitude * std::sin(2.0 * std::numbers::pi * f * i / kRate);
    return out;
}

// Energy of one frequency in the signal (Goertzel), skipping the filter's settling time.
double EnergyAt(const std::vector<float>& s, float hz, int skip = 4096)
{
    // The recurrence keeps two past values and gives the squared magnitude at the end, without
    // phase. The result grows with signal length and with the square of amplitude, so only ratios
    // over equal stretches mean anything. A signal no longer than skip yields 0.
    const double w = 2.0 * std::numbers::pi * hz / kRate;
    const double coeff = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t i = skip; i < s.size(); ++i) {
        const double s0 = s[i] + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}

// Takes the signal by value, so the caller's input stays intact for comparison, and a new filter
// means no history from an earlier run.
std::vector<float> Filtered(std::vector<float> mono, float cutoff)
{
    LowPassFilter lp(kRate, cutoff);
    lp.Process(mono.data(), mono.size(), 1);
    return mono;
}

// The factor is 10 because the ratios are energies, not amplitudes: -3 dB is about half the
// energy, -15 dB about a thirty-second.
double Db(double ratio) { return 10.0 * std::log10(ratio); }

} // namespace

TEST(AudioLowPass, MuffledCutoffRemovesEnergyAboveItAndKeepsTheBass)
{
    const std::vector<float> bands = {4000, 8000, 12000};
    const auto input = Tone({200, 4000, 8000, 12000}, kRate / 2);
    const auto open = Filtered(input, 22000);
    const auto muffled = Filtered(input, 1500);

    for (float hz : bands) {
        const double openLoss = Db(EnergyAt(open, hz) / EnergyAt(input, hz));
        const double muffledLoss = Db(EnergyAt(muffled, hz) / EnergyAt(input, hz));
        EXPECT_GT(openLoss, -3.0) << hz << " Hz should pass the open filter";
        EXPECT_LT(muffledLoss, -15.0) << hz << " Hz should be cut by the 1500 Hz filter";
    }
    EXPECT_NEAR(Db(EnergyAt(muffled, 200) / EnergyAt(input, 200)), 0.0, 1.0);
    EXPECT_NEAR(Db(EnergyAt(open, 200) / EnergyAt(input, 200)), 0.0, 1.0);
}

TEST(AudioLowPass, FiltersInterleavedChannelsIndependentlyAcrossBuffers)
{
    // Left carries a high tone, right silence; filtering in small blocks must equal one pass.
    const auto high = Tone({6000}, 8192, 0.5f);
    std::vector<std::int16_t> stereo(high.size() * 2);
    for (std::size_t i = 0; i < high.size(); ++i)
        stereo[2 * i] = static_cast<std::int16_t>(high[i] * 32767);

    auto whole = stereo;
    LowPassFilter a(kRate, 1500);
    a.Process(whole.data(), whole.size() / 2, 2);

    auto blocks = stereo;
    LowPassFilter b(kRate, 1500);
    // 8192 frames divide into exactly 32 blocks of 256, so the last block ends at the end of the
    // buffer. Exact equality with the single pass requires the filter to keep its state between
    // calls, separately for each channel.
    for (std::size_t f = 0; f < blocks.size() / 2; f += 256)
        b.Process(blocks.data() + 2 * f, 256, 2);

    EXPECT_EQ(whole, blocks);
    for (std::size_t i = 1; i < whole.size(); i += 2)
        ASSERT_EQ(whole[i], 0) << "right channel picked up the left";
}

TEST(AudioLowPass, CutoffIsHeldInsideTheUsableRange)
{
    LowPassFilter lp(kRate, 22000);
    EXPECT_LT(lp.cutoff(), kRate / 2.0f);
    lp.SetCutoff(-5);
    EXPECT_GT(lp.cutoff(), 0.0f);
    // NaN compares false against any bound, so an ordinary clamp would let it through; the filter
    // has to end up with a finite cutoff.
    lp.SetCutoff(std::nanf(""));
    EXPECT_TRUE(std::isfinite(lp.cutoff()));

    // A full-scale signal at Nyquist stays bounded: the poles stay inside the unit circle.
    std::vector<float> loud(4096);
    for (std::size_t i = 0; i < loud.size(); ++i)
        loud[i] = (i % 2) ? 1.0f : -1.0f;
    lp.SetCutoff(22000);
    lp.Process(loud.data(), loud.size(), 1);
    for (float v : loud)
        ASSERT_LT(std::abs(v), 4.0f);
}

TEST(AudioPcm, PitchChangesLengthAndFrequency)
{
    PcmBuffer tone;
    tone.channels = 1;
    for (float v : Tone({1000}, kRate, 0.5f))
        tone.samples.push_back(static_cast<std::int16_t>(v * 32767));

    const PcmBuffer up = ApplyPitch(tone, 2.0f);
    EXPECT_NEAR(up.seconds(), 0.5f, 0.001f);
    std::vector<float> upF(up.samples.begin(), up.samples.end());
    // Doubling the pitch moves 1000 Hz to 2000 Hz. Nothing needs to settle here, so the
    // measurement starts at sample 0.
    EXPECT_GT(EnergyAt(upF, 2000, 0), 50 * EnergyAt(upF, 1000, 0));

    const PcmBuffer down = ApplyPitch(tone, 0.5f);
    EXPECT_NEAR(down.seconds(), 2.0f, 0.001f);
    EXPECT_EQ(ApplyPitch(tone, 1.0f).samples, tone.samples);
    // A pitch of 0.01 stretches one second to 100, which also keeps the length finite.
    EXPECT_NEAR(ApplyPitch(tone, 0.0f).seconds(), 100.0f, 0.01f) << "zero pitch is held at a hundredth";
}

TEST(AudioPcm, ChannelAndRateConversion)
{
    PcmBuffer mono;
    mono.sampleRate = 22050;
    mono.channels = 1;
    mono.samples = {100, -200, 300, -400};
    const PcmBuffer stereo = ConvertChannels(mono, 2);
    EXPECT_EQ(stereo.samples, (std::vector<std::int16_t>{100, 100, -200, -200, 300, 300, -400, -400}));
    // Both channels hold equal values after the duplication above, so going back to mono loses
    // nothing.
    const PcmBuffer back = ConvertChannels(stereo, 1);
    EXPECT_EQ(back.samples, mono.samples);

    const PcmBuffer fast = ConvertRate(stereo, 44100);
    EXPECT_EQ(fast.sampleRate, 44100);
    // Four frames at 22050 Hz become eight at 44100 Hz, so the duration is unchanged.
    EXPECT_EQ(fast.frames(), 8u);
    EXPECT_FLOAT_EQ(fast.seconds(), stereo.seconds());

    std::vector<std::int16_t> s = {20000, -20000, 100};
    // Doubling 20000 gives 40000, which must stop at 32767; wrapping to 16 bits would turn it into
    // -25536. The negative side stops at -32768.
    ApplyGain(s.data(), s.size(), 2.0f);
    EXPECT_EQ(s, (std::vector<std::int16_t>{32767, -32768, 200}));
}
