/*
 * Opens sound files through libsndfile and yields either header facts or the whole file as 16-bit
 * PCM in the engine's rate and channel count. Probe and Decode share Open, which turns both a
 * library failure and a header without audio into a null handle plus an error text. DecodedSeconds
 * repeats the resampler's frame arithmetic, so a length can be given before anything is decoded.
 */
#include "platform/audio/AudioDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

SndFilePtr Open(const std::string& file, SF_INFO& info, std::string* error)
{
    // libsndfile wants the format field zeroed before a file is opened for reading.
    info = {};
    SndFilePtr f(sf_open(file.c_str(), SFM_READ, &info));
    // There is no handle to ask after a failed open, so the null argument fetches the error of the
    // open itself.
    if (!f && error)
        *error = sf_strerror(nullptr);
    if (f && (info.channels <= 0 || info.samplerate <= 0)) {
        if (error)
            *error = "no audio in file";
        f.reset();
    }
    return f;
}

} // namespace

std::optional<AudioDecoder::Info> AudioDecoder::Probe(const std::string& file, std::string* error)
{
    SF_INFO sf;
    if (!Open(file, sf, error))
        return std::nullopt;
    return Info{static_cast<float>(sf.frames) / sf.samplerate, sf.samplerate, sf.channels,
                static_cast<long long>(sf.frames)};
}

float AudioDecoder::DecodedSeconds(const Info& info)
{
    if (info.frames <= 0 || info.sampleRate <= 0)
        return 0.0f;
    // The same count as the resampling in Decode makes.
    const double frames = info.sampleRate == kSampleRate
                              ? static_cast<double>(info.frames)
                              : std::max(1.0, std::floor(static_cast<double>(info.frames) *
                                                         (static_cast<double>(kSampleRate) / info.sampleRate)));
    // Three frames at 88200 Hz scale to 1.5, which is floored to 1, so the length is 1/44100 s. A
    // single such frame would scale to 0.5 and is raised to 1.
    return static_cast<float>(static_cast<std::size_t>(frames)) / kSampleRate;
}

std::optional<PcmBuffer> AudioDecoder::Decode(const std::string& file, std::string* error)
{
    SF_INFO sf;
    SndFilePtr f = Open(file, sf, error);
    if (!f)
        return std::nullopt;
    // Float files may exceed full scale; the library clips instead of wrapping around.
    sf_command(f.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);

    PcmBuffer pcm;
    pcm.sampleRate = sf.samplerate;
    pcm.channels = sf.channels;
    // Some formats report no frame count; read in blocks until the end either way.
    constexpr sf_count_t kBlock = 4096;
    std::vector<short> block(kBlock * sf.channels);
    if (sf.frames > 0)
        pcm.samples.reserve(static_cast<std::size_t>(sf.frames) * sf.channels);
    for (;;) {
        // Counts are in frames, not samples: a full stereo block is 4096 frames and 8192 shorts.
        const sf_count_t got = sf_readf_short(f.get(), block.data(), kBlock);
        if (got <= 0)
            break;
        // The last block is often short, so only the part just read is appended; the rest still
        // holds older samples.
        pcm.samples.insert(pcm.samples.end(), block.begin(), block.begin() + got * sf.channels);
    }
    return ConvertRate(ConvertChannels(pcm, kChannels), kSampleRate);
}

} // namespace engine
