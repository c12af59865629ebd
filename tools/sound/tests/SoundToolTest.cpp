/*
 * Feeds short scores through the parser and checks what comes out at three depths: pitches from
 * single names, timed events after ArrangeSections, and samples from Render. The scores leave many
 * settings at their defaults, so a changed default such as the peak level or the tail can fail the
 * rendering tests.
 */
#include "../SoundDescription.h"
#include "../Synth.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace soundtool;

namespace {

TEST(SoundDescription, NotesAndChordsHaveTheirPitches)
{
    EXPECT_DOUBLE_EQ(NoteFrequency("a4"), 440.0);
    EXPECT_NEAR(NoteFrequency("c4"), 261.63, 0.01);
    EXPECT_NEAR(NoteFrequency("c#4"), NoteFrequency("db4"), 1e-9);
    EXPECT_NEAR(NoteFrequency("eb3"), 155.56, 0.01);
    EXPECT_DOUBLE_EQ(NoteFrequency("330hz"), 330.0);
    EXPECT_THROW(NoteFrequency("h4"), ParseError);
    EXPECT_THROW(NoteFrequency("a"), ParseError);

    auto am = ChordFrequencies("Am", 4);
    ASSERT_EQ(am.size(), 3u);
    EXPECT_NEAR(am[0], 440.0, 1e-9);
    // Chord notes stack upwards from the root, so the third of an A minor in octave 4 is c5, not
    // c4.
    EXPECT_NEAR(am[1], NoteFrequency("c5"), 1e-9);
    EXPECT_EQ(ChordFrequencies("G7", 3).size(), 4u);
    EXPECT_TRUE(ChordFrequencies("a4", 4).empty()) << "lower case is a note, not a chord";
    EXPECT_THROW(ChordFrequencies("Cwhat", 4), ParseError);
}

TEST(SoundDescription, PatternsRepeatToFillTheirSectionAndHoldsLengthenNotes)
{
    auto d = ParseSoundDescription(R"(
tempo 120
inst drum
  drum c2
end
inst keys
  arp 2 up
end
section A 2
  drum x . . . x . . .
  keys c4 - - - . . . . C - - - . . . .
end
order A A
)");
    const double length = ArrangeSections(d);
    // At 120 beats a minute a bar lasts 2 s and a sixteenth 0.125 s; a two-bar section ordered
    // twice makes 8 s.
    EXPECT_DOUBLE_EQ(length, 8.0); // four bars of two seconds
    int drums = 0, keys = 0;
    for (const auto& e : d.events) {
        if (e.instrument == "drum")
            ++drums;
        else
            ++keys;
    }
    // The eight-step pattern has two hits and fits four times into the 32 steps of a section: 8
    // hits, played twice.
    EXPECT_EQ(drums, 16);
    // Each 16-step cycle: one held note, and the chord as two arpeggio notes; two cycles a section.
    EXPECT_EQ(keys, 12);
    const auto& first = *std::find_if(d.events.begin(), d.events.end(), [](auto& e) { return e.instrument == "keys"; });
    EXPECT_DOUBLE_EQ(first.duration, 4 * 0.125); // c4 held for four sixteenths
}

TEST(SoundDescription, MiscountedPatternsAndUnknownNamesAreErrors)
{
    // Three steps don't fit a bar. Parsing accepts this, as it does the unknown name in a section,
    // and the error comes at arranging; an unknown name on an "at" line fails at parsing.
    auto miscounted = ParseSoundDescription("inst a\nend\nsection S 1\n  a x . .\nend\norder S\n");
    EXPECT_THROW(ArrangeSections(miscounted), ParseError);
    auto unknown = ParseSoundDescription("section S 1\n  ghost x\nend\norder S\n");
    EXPECT_THROW(ArrangeSections(unknown), ParseError);
    EXPECT_THROW(ParseSoundDescription("inst a\n  wobble 3\nend\n"), ParseError);
    EXPECT_THROW(ParseSoundDescription("inst a\n"), ParseError);
    EXPECT_THROW(ParseSoundDescription("at 0 nobody a4 0.1\n"), ParseError);
}

TEST(Synth, RendersAtTheRateAndLengthAskedAndNormalises)
{
    auto d = ParseSoundDescription("inst tone\n  wave sine\n  env 0.01 0.1 1 0.05\nend\nat 0 tone a4 0.5\ntail 0\n");
    auto samples = Render(d);
    // 0.5 s held plus 0.05 s release. The tolerance leaves room for Render trimming the quiet end
    // of the release.
    EXPECT_NEAR(samples.size() / double(d.sampleRate), 0.55, 0.01);
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.89f, 0.001f);
    // 440 Hz: about 880 zero crossings a second in the sustained part.
    int crossings = 0;
    // Counts from 0.1 s to 0.4 s, clear of attack and release. About 264 crossings are expected,
    // and the tolerance allows 3 either way.
    for (size_t i = d.sampleRate / 10 + 1; i < size_t(d.sampleRate * 0.4); ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    EXPECT_NEAR(crossings / 0.3, 880.0, 10.0);
}

TEST(Synth, ALoopsEndFlowsIntoItsStart)
{
    // A note held across the seam: without the tail folded back, the start would begin silent
    // while the end is loud.
    auto d = ParseSoundDescription(R"(
tempo 120
loop
inst pad
  wave saw
  env 0.001 0.1 1 0.5
end
section A 1
  pad . . . . . . . . . . . . . . c4 -
end
order A
)");
    auto samples = Render(d);
    // The tail is folded in and cut off, so the result is exactly one bar long.
    EXPECT_EQ(samples.size(), size_t(2.0 * d.sampleRate));
    auto rms = [&](size_t from, size_t n) {
        double sum = 0;
        for (size_t i = from; i < from + n; ++i)
            sum += samples[i] * samples[i];
        return std::sqrt(sum / n);
    };
    const size_t window = d.sampleRate / 50;
    // The note starts at step 14, 1.75 s in, and its gate closes right at the seam. In the first
    // 20 ms of a 0.5 s linear release the level falls by just 4%, so 0.3 is a wide margin.
    EXPECT_GT(rms(0, window), 0.3 * rms(samples.size() - window, window)) << "the release carries over the seam";
}

} // namespace
