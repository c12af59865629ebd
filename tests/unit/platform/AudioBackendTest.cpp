/*
 * Checks voice bookkeeping in two playback backends and the loading of sound files. The null
 * backend is moved forward by hand with fixed Update steps, so end times and positions follow from
 * simple arithmetic, while the SDL backend is checked only for which voices are playing. The
 * loading tests write real files into a temporary directory and read them back, comparing lengths
 * and formats.
 */
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDecoder.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>

using namespace engine;

namespace {

// Builds a clip of zeros in the buffer's default rate and channel count. The frame count is
// truncated before it is multiplied by the channels, so the buffer holds whole frames. Zero
// seconds gives an empty clip, which a test below relies on.
std::shared_ptr<AudioClip> Silence(float seconds, std::string name = "Silence")
{
    PcmBuffer pcm;
    pcm.samples.assign(static_cast<std::size_t>(seconds * pcm.sampleRate) * pcm.channels, 0);
    return AudioClip::FromPcm(std::move(name), std::move(pcm));
}

// Writes the same sine to every channel. The phase advances 0.05 radians per frame, so the pitch
// depends on the rate. A failed ASSERT leaves only this helper, and the caller carries on to its
// own load check.
void WriteTone(const std::filesystem::path& file, int format, int rate, int channels, float seconds)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    const int frames = static_cast<int>(seconds * rate);
    std::vector<short> s(frames * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[i * channels + c] = static_cast<short>(8000 * std::sin(i * 0.05));
    // This call counts frames, not samples, so the channel count must not be multiplied in.
    // Closing completes the file, which has to happen before it is loaded.
    sf_writef_short(f, s.data(), frames);
    sf_close(f);
}

} // namespace

TEST(AudioNullBackend, TracksVoicesUntilTheyEnd)
{
    NullAudioBackend audio;
    const auto clip = Silence(0.5f);
    // One clip, three lifetimes: the plain voice lasts 0.5 s, the looped one has no end, and the
    // one at double pitch is over after 0.25 s.
    const VoiceId once = audio.Play(clip, 0.7f, 1.0f, false);
    const VoiceId looped = audio.Play(clip, 2.0f, 1.0f, true);
    const VoiceId fast = audio.Play(clip, 1.0f, 2.0f, false);
    ASSERT_NE(once, 0u);
    EXPECT_FLOAT_EQ(audio.Find(once)->volume, 0.7f);
    EXPECT_FLOAT_EQ(audio.Find(looped)->volume, 1.0f) << "volume is held to 0..1";

    for (int i = 0; i < 15; ++i)
        audio.Update(0.02f); // 0.3 s
    EXPECT_TRUE(audio.IsPlaying(once));
    EXPECT_NEAR(audio.Time(once), 0.3f, 1e-4f);
    EXPECT_FALSE(audio.IsPlaying(fast)) << "twice the pitch ends in half the time";

    for (int i = 0; i < 15; ++i)
        audio.Update(0.02f); // 0.6 s
    EXPECT_FALSE(audio.IsPlaying(once));
    // A voice that has ended reports time 0, while the looped one has wrapped: 0.6 s into a 0.5 s
    // clip is 0.1 s.
    EXPECT_FLOAT_EQ(audio.Time(once), 0.0f);
    ASSERT_TRUE(audio.IsPlaying(looped));
    EXPECT_NEAR(audio.Time(looped), 0.1f, 1e-3f);

    audio.Stop(looped);
    EXPECT_FALSE(audio.IsPlaying(looped));
    EXPECT_TRUE(audio.PlayingVoices().empty());
    // Id 0 means that nothing was started, here for a null clip and for one without samples.
    EXPECT_EQ(audio.Play(nullptr, 1, 1, false), 0u);
    EXPECT_EQ(audio.Play(Silence(0), 1, 1, false), 0u);
}

TEST(AudioNullBackend, KeepsListenerVolumeAndCutoff)
{
    NullAudioBackend audio;
    audio.SetListenerVolume(0);
    audio.SetLowPassCutoff(1500);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.lowPassCutoff(), 1500.0f);
    audio.SetListenerVolume(3);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 1.0f);
}

TEST(AudioClipLoading, DecodesWavAndOggIntoTheMixerFormat)
{
    testing_support::TempDir dir;
    // Neither file has the mixer's format already: the rates differ from each other and one file
    // is mono, so both rate and channel conversion are exercised.
    WriteTone(dir / "mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.25f);
    WriteTone(dir / "stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 48000, 2, 0.5f);

    for (const char* name : {"mono.wav", "stereo.ogg"}) {
        std::string error;
        auto clip = AudioClip::LoadFile((dir / name).string(), name, &error);
        ASSERT_TRUE(clip) << name << ": " << error;
        EXPECT_FALSE(clip->streamed());
        // Known from the header before any decoding, and exactly the decoded length.
        const float fromHeader = clip->length();
        EXPECT_EQ(fromHeader, clip->pcm().seconds()) << name;
        EXPECT_EQ(clip->pcm().sampleRate, AudioDecoder::kSampleRate);
        EXPECT_EQ(clip->pcm().channels, AudioDecoder::kChannels);
    }
    EXPECT_NEAR(AudioClip::LoadFile((dir / "mono.wav").string(), "m")->length(), 0.25f, 0.002f);
    EXPECT_NEAR(AudioClip::LoadFile((dir / "stereo.ogg").string(), "s")->length(), 0.5f, 0.01f);
}

TEST(AudioClipLoading, LongClipsStreamAndBadFilesFail)
{
    testing_support::TempDir dir;
    // Eleven seconds is long enough to be streamed, whereas the quarter and half second clips
    // above are not.
    WriteTone(dir / "music.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, 1, 11.0f);
    auto music = AudioClip::LoadFile((dir / "music.ogg").string(), "Music/Track");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->streamed());
    EXPECT_NEAR(music->length(), 11.0f, 0.05f);
    EXPECT_NEAR(music->pcm().seconds(), 11.0f, 0.05f) << "decoded on demand when it cannot stream";

    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before the load.
    std::ofstream(dir / "junk.wav") << "not a sound";
    std::string error;
    EXPECT_FALSE(AudioClip::LoadFile((dir / "junk.wav").string(), "junk", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(AudioClip::LoadFile((dir / "missing.wav").string(), "missing"));
}

#include "platform/audio/SdlAudioBackend.h"

#include <cstdlib>

TEST(AudioSdlBackend, PlaysOnTheMixerWithoutADevice)
{
    // The dummy driver mixes into nothing, which is enough to drive the mixer's bookkeeping.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto audio = SdlAudioBackend::Open(&error);
    if (!audio)
        GTEST_SKIP() << "no mixer: " << error;
    // One second is far longer than the two short updates below, so the first voice ends because
    // of Stop and not by running out.
    const auto clip = Silence(1.0f);
    const VoiceId a = audio->Play(clip, 0.5f, 1.0f, false);
    const VoiceId b = audio->Play(clip, 0.5f, 1.5f, true);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    audio->Update(0.01f);
    EXPECT_TRUE(audio->IsPlaying(a));
    EXPECT_TRUE(audio->IsPlaying(b));
    audio->SetLowPassCutoff(1500);
    audio->SetListenerVolume(0.5f);
    audio->Stop(a);
    audio->Update(0.01f);
    EXPECT_FALSE(audio->IsPlaying(a));
    EXPECT_TRUE(audio->IsPlaying(b));
    // No Update follows, so StopAll must take effect at once, even for a looping voice.
    audio->StopAll();
    EXPECT_FALSE(audio->IsPlaying(b));
    unsetenv("SDL_AUDIODRIVER");
}
