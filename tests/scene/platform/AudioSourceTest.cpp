/*
 * Drives audio sources, the listener, a low-pass filter and clip loading through a test engine,
 * then checks what the audio backend would sound. Clips are built in memory or written as WAV
 * files to a temporary folder, so the tests need no stored assets. The fixture steps frames of
 * 0.02 s, and expected times are that length multiplied by the step count. The last test goes
 * beyond reported state: it mixes real samples and compares the energy of two tones before and
 * after filtering.
 */
#include "platform/audio/AudioSource.h"
#include "platform/Engine.h"
#include "platform/SceneFile.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/tween/Tweens.h"

#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sndfile.h>

using namespace engine;
using testing_support::TestEngine;

namespace {

// The cast cuts the product to whole frames before multiplying by the channel count, so the buffer
// never ends partway through a frame.
std::shared_ptr<AudioClip> Silence(float seconds, std::string name)
{
    PcmBuffer pcm;
    pcm.samples.assign(static_cast<std::size_t>(seconds * pcm.sampleRate) * pcm.channels, 0);
    return AudioClip::FromPcm(std::move(name), std::move(pcm));
}

void WriteWav(const std::filesystem::path& file, float seconds)
{
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    // A fatal assertion returns only from this helper, so the calling test carries on after a
    // failed open. It also needs the helper to return void.
    ASSERT_NE(f, nullptr);
    // With one channel, samples and frames are the same count: 0.25 s gives 5512 frames, since the
    // half frame is cut off.
    std::vector<short> s(static_cast<std::size_t>(seconds * info.samplerate), 1000);
    sf_writef_short(f, s.data(), static_cast<sf_count_t>(s.size()));
    sf_close(f);
}

class AudioScene : public ::testing::Test {
protected:
    AudioScene() : engine(0.02) { RegisterAudioComponents(engine->components()); }
    Audio& audio() { return engine->Get<Audio>(); }
    // The source is already awake and enabled when AddComponent returns, so the clip arrives after
    // that and tests start the sound themselves.
    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip)
    {
        auto& o = CreateGameObject("speaker");
        auto& s = o.AddComponent<AudioSource>();
        s.clip = std::move(clip);
        return s;
    }
    TestEngine engine;
};

} // namespace

TEST_F(AudioScene, SourcePlaysLoopsAndStopsOnRealTime)
{
    AudioSource& s = MakeSource(Silence(0.5f, "Beep"));
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    engine->time().SetTimeScale(0.1f); // slow motion does not slow the sound
    // Ten frames are 0.2 s of real time; on the scaled clock they would be only 0.02 s, well
    // outside the tolerance of about one frame.
    engine.Step(10);
    EXPECT_NEAR(s.time(), 0.2f, 0.021f);
    // 26 frames make 0.52 s, past the end of the 0.5 s clip, so the source has stopped by itself
    // and its time reads zero again.
    engine.Step(16);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);

    s.loop = true;
    s.Play();
    // 0.8 s is longer than the clip, so only looping can keep it playing.
    engine.Step(40);
    EXPECT_TRUE(s.isPlaying());
    s.PlayOneShot(Silence(0.1f, "Click"), 0.5f);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(audio().backend().PlayingVoices().empty()) << "Stop ends the one-shots too";
    // Two calls of Play() and one one-shot make at least three entries, with the newest at the
    // back. Stopping removes voices but not history.
    ASSERT_GE(audio().history().size(), 3u);
    EXPECT_EQ(audio().history().back().clip, "Click");
    EXPECT_FLOAT_EQ(audio().history().back().volume, 0.5f);
}

TEST_F(AudioScene, OneShotsDoNotCountAsPlayingAndDisablingSilences)
{
    AudioSource& s = MakeSource(Silence(1.0f, "Music"));
    s.PlayOneShot(Silence(0.3f, "Shot"));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio().backend().PlayingVoices().size(), 1u);
    s.Play();
    // Two voices sound here, the one-shot and the main clip, and deactivating the object must end
    // both.
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(audio().backend().PlayingVoices().empty());

    s.playOnAwake = true;
    s.gameObject().SetActive(true);
    EXPECT_TRUE(s.isPlaying()) << "playOnAwake starts it whenever it is enabled";

    // Cleared before copying, because a copy with it set would start its own sound on being
    // enabled and hide what is checked here.
    s.playOnAwake = false;
    GameObject& copy = Instantiate(s.gameObject());
    auto* twin = copy.GetComponent<AudioSource>();
    EXPECT_FALSE(twin->isPlaying()) << "a copy has the settings, not the sound";
    // Stopping the copy must leave the original's voice alone, which would fail if the two shared
    // playback state.
    twin->Stop();
    EXPECT_TRUE(s.isPlaying());
    AudioSource::PlayClipAtPoint(Silence(0.2f, "Boom"), {3, 4, 0}, 0.7f);
    EXPECT_EQ(audio().history().back().clip, "Boom");
}

TEST_F(AudioScene, VolumeTweenFadesTheVoiceAndCallsBack)
{
    AudioSource& s = MakeSource(Silence(5.0f, "Menu"));
    s.volume = 0;
    s.Play();
    bool done = false;
    Tweens::Volume(s, 0.8f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    engine.Step(10); // 0.2 s
    // Linear from 0 to 0.8 over 0.5 s: after 0.2 s the tween is 40% through, and 0.8 x 0.4 = 0.32.
    EXPECT_NEAR(s.volume, 0.32f, 1e-3f);
    const Voice* v = audio().backend().PlayingVoices().front();
    EXPECT_NEAR(v->volume, 0.32f, 1e-3f) << "the voice hears the tweened volume within the frame";
    engine.Step(15);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(s.volume, 0.8f);

    s.mute = true;
    engine.Step(1);
    EXPECT_FLOAT_EQ(audio().backend().PlayingVoices().front()->volume, 0.0f);
}

TEST_F(AudioScene, ListenerVolumeAndLowPassFilterReachTheMix)
{
    AudioListener::SetVolume(0);
    EXPECT_FLOAT_EQ(audio().backend().listenerVolume(), 0.0f);
    AudioListener::SetVolume(1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);

    auto& o = CreateGameObject("manager");
    auto& lp = o.AddComponent<AudioLowPassFilter>();
    EXPECT_FLOAT_EQ(audio().lowPassCutoff(), 22000.0f);
    lp.cutoffFrequency = 1500;
    // The cutoff is a plain field, so a frame has to pass before the new value is expected in the
    // mix.
    engine.Step(1);
    EXPECT_FLOAT_EQ(audio().lowPassCutoff(), 1500.0f);
    lp.cutoffFrequency = 22000;
    engine.Step(1);
    EXPECT_FLOAT_EQ(audio().lowPassCutoff(), 22000.0f);
    lp.cutoffFrequency = 900;
    lp.SetEnabled(false);
    EXPECT_FLOAT_EQ(audio().lowPassCutoff(), 22000.0f) << "a disabled filter muffles nothing";
}

TEST_F(AudioScene, ClipsLoadByPathFromFilesAndScenes)
{
    testing_support::TempDir assets;
    WriteWav(assets / "Audio/Sfx/Jump.wav", 0.25f);
    WriteWav(assets / "Audio/Sfx/Land.wav", 0.1f);
    WriteWav(assets / "Audio/Sfx/Deep/Thud.wav", 0.1f);
    engine->resources().SetRoot(assets.Path());

    auto jump = audio().LoadClip("Audio/Sfx/Jump");
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->name(), "Audio/Sfx/Jump");
    EXPECT_NEAR(jump->length(), 0.25f, 0.001f);
    EXPECT_EQ(audio().LoadClip("Audio/Sfx/Jump"), jump) << "loaded once";
    // The search goes into subfolders: Jump, Land and Deep/Thud make three.
    const auto all = audio().LoadAllClips("Audio/Sfx");
    ASSERT_EQ(all.size(), 3u);

    const auto doc = nlohmann::json::parse(R"({"objects": [{"name": "Player", "components": [
        {"type": "AudioSource", "clip": "Audio/Sfx/Land", "volume": 0.5, "loop": true, "playOnAwake": true}]}]})");
    auto roots = SceneFile::BuildScene(doc, "test", *engine, engine.scene());
    auto* s = roots.at(0)->GetComponent<AudioSource>();
    ASSERT_TRUE(s && s->clip);
    EXPECT_EQ(s->clip->name(), "Audio/Sfx/Land");
    EXPECT_TRUE(s->isPlaying());

    testing_support::LogCapture log;
    EXPECT_FALSE(audio().LoadClip("Audio/Sfx/Nothing"));
    EXPECT_TRUE(log.AnyContaining("[Audio] no sound at \"Audio/Sfx/Nothing\""));
}

#include "platform/audio/AudioMixdown.h"

#include <numbers>

namespace {

// A second of two tones: 300 Hz, well under the muffled cutoff, and 6 kHz, well over it.
std::shared_ptr<AudioClip> TwoTones()
{
    PcmBuffer pcm;
    for (int i = 0; i < pcm.sampleRate; ++i) {
        const double t = static_cast<double>(i) / pcm.sampleRate;
        // The two amplitudes add up to at most 12000, which fits a 16-bit sample without clipping.
        // Both tones complete whole cycles in one second, so the looped clip has no jump at its
        // seam.
        const auto s = static_cast<std::int16_t>(6000 * std::sin(2 * std::numbers::pi * 300 * t) +
                                                 6000 * std::sin(2 * std::numbers::pi * 6000 * t));
        pcm.samples.push_back(s);
        pcm.samples.push_back(s);
    }
    return AudioClip::FromPcm("TwoTones", std::move(pcm));
}

// Energy of one frequency in the left channel (Goertzel), after the filter has settled.
double EnergyAt(const PcmBuffer& mix, double hz)
{
    // The result is a power, not an amplitude, which is why callers turn ratios into decibels with
    // 10 x log10.
    const double coeff = 2 * std::cos(2 * std::numbers::pi * hz / mix.sampleRate);
    double s1 = 0, s2 = 0;
    // The mix has to be longer than 2048 frames, or nothing is summed and the energy is zero. A
    // mix of 8192 frames leaves 6144 to measure.
    for (std::size_t f = 2048; f < mix.frames(); ++f) {
        const double s0 = mix.samples[f * 2] + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}

} // namespace

TEST_F(AudioScene, MuffledCutoffIsHeardOnTheMixedOutput)
{
    AudioSource& s = MakeSource(TwoTones());
    s.loop = true;
    s.Play();
    auto& lp = CreateGameObject("manager").AddComponent<AudioLowPassFilter>();
    // Only this backend type offers Listen(); casting to a reference throws if another one is in
    // use, so the test cannot go on with a wrong object.
    auto& null = dynamic_cast<NullAudioBackend&>(audio().backend());

    lp.cutoffFrequency = 22000;
    engine.Step(1);
    const PcmBuffer open = null.Listen(8192);
    lp.cutoffFrequency = 1500;
    engine.Step(1);
    const PcmBuffer muffled = null.Listen(8192);

    // Dividing by the open mix cancels the clip's own level. A drop of 20 dB means at most a
    // hundredth of the power is left.
    const double highDrop = 10 * std::log10(EnergyAt(muffled, 6000) / EnergyAt(open, 6000));
    const double lowDrop = 10 * std::log10(EnergyAt(muffled, 300) / EnergyAt(open, 300));
    EXPECT_LT(highDrop, -20.0) << "6 kHz is cut at 1500 Hz";
    EXPECT_GT(lowDrop, -1.0) << "300 Hz passes either way";

    AudioListener::SetVolume(0);
    // No frame is stepped here: the listener volume must already count in the very next mix.
    const PcmBuffer muted = null.Listen(1024);
    EXPECT_TRUE(std::all_of(muted.samples.begin(), muted.samples.end(), [](std::int16_t v) { return v == 0; }));
}
