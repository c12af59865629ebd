/*
 * Plays voices through SDL2_mixer and shapes the mixed result. A voice starts either as the single
 * music stream or as a chunk on a mixer channel; musicVoice_ and channelOwner_ record which voice
 * holds which output, so a late stop or volume change from a former holder does not touch the new
 * one. Settings for the whole mix cross to the audio thread through the atomics in postMix_.
 */
#include "platform/audio/SdlAudioBackend.h"

#include "platform/Log.h"
#include "platform/audio/AudioDecoder.h"
#include "platform/audio/MixerLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error)
{
    std::unique_ptr<const MixerLibrary> mix = MixerLibrary::Open(error);
    if (!mix)
        return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    mix->Init(MIX_INIT_OGG);
    // No format changes allowed: SDL converts to the device, and every buffer we touch is ours.
    if (mix->OpenAudioDevice(AudioDecoder::kSampleRate, AUDIO_S16SYS, AudioDecoder::kChannels, 1024, nullptr, 0) != 0) {
        if (error)
            *error = Mix_GetError();
        // Undone in reverse order: the mixer, then SDL audio. No backend exists yet, so its
        // destructor will not do it.
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->AllocateChannels(kChannels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(std::move(mix)));
    // Registered last because the callback needs the finished object. The mixer keeps this raw
    // pointer, so the backend must outlive the registration.
    backend->mix_->SetPostMix(&SdlAudioBackend::MixPostProcess, backend.get());
    return backend;
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<const MixerLibrary> mix) : mix_(std::move(mix)) {}

SdlAudioBackend::~SdlAudioBackend()
{
    // The callback goes first, since it reads postMix_ through this object. Playback halts before
    // music and chunks are freed, and the device closes after them.
    mix_->SetPostMix(nullptr, nullptr);
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    if (music_)
        mix_->FreeMusic(music_);
    for (auto& [key, c] : chunks_)
        mix_->FreeChunk(c.chunk);
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::MixPostProcess(void* self, unsigned char* stream, int len)
{
    // Runs on SDL's audio thread. The filter is used nowhere else in the backend, so it needs no
    // lock; new settings arrive through the atomics.
    PostMix& pm = *static_cast<SdlAudioBackend*>(self)->postMix_;
    const float cutoff = pm.cutoff.load(std::memory_order_relaxed);
    if (cutoff != pm.filter.cutoff())
        pm.filter.SetCutoff(cutoff);
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    // len is in bytes: with two channels, 4096 bytes are 2048 samples, or 1024 frames for the
    // filter.
    const std::size_t count = static_cast<std::size_t>(len) / sizeof(std::int16_t);
    pm.filter.Process(samples, count / AudioDecoder::kChannels, AudioDecoder::kChannels);
    ApplyGain(samples, count, pm.gain.load(std::memory_order_relaxed));
}

bool SdlAudioBackend::StartStream(Voice& voice)
{
    // A stream that has run out leaves musicVoice_ set, so the mixer is asked too. On false,
    // StartVoice falls back to a decoded chunk.
    if (musicVoice_ != 0 && mix_->PlayingMusic())
        return false;
    if (music_) {
        mix_->FreeMusic(music_);
        music_ = nullptr;
    }
    music_ = mix_->LoadMUS(voice.clip->file().c_str());
    if (!music_) {
        Log::Warning("[SdlAudioBackend] cannot stream " + voice.clip->file() + ": " + Mix_GetError());
        return false;
    }
    mix_->VolumeMusic(MixerVolume(voice.volume));
    // For music the mixer counts plays, so 1 means once; PlayChannel counts repeats, so there 0
    // means once.
    if (mix_->PlayMusic(music_, voice.loop ? -1 : 1) != 0) {
        mix_->FreeMusic(music_);
        music_ = nullptr;
        return false;
    }
    musicVoice_ = voice.id;
    voice.channel = kMusicChannel;
    return true;
}

bool SdlAudioBackend::StartVoice(Voice& voice)
{
    // A stream cannot be pitched; a pitched long clip is decoded like any other.
    if (voice.clip->streamed() && voice.pitch == 1.0f && !voice.clip->file().empty() && StartStream(voice))
        return true;
    Mix_Chunk* chunk = ChunkFor(voice.clip, voice.pitch);
    if (!chunk)
        return false;
    const int channel = mix_->PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        Log::Warning("[SdlAudioBackend] no free channel for " + voice.clip->name());
        return false;
    }
    mix_->Volume(channel, MixerVolume(voice.volume));
    channelOwner_[channel] = voice.id;
    voice.channel = channel;
    // Marks the chunk as in use, so eviction leaves it alone until StopVoice. The pitch must be
    // rounded just as in ChunkFor.
    voiceChunk_[voice.id] = {voice.clip.get(), static_cast<int>(std::lround(voice.pitch * 100))};
    return true;
}

void SdlAudioBackend::StopVoice(Voice& voice)
{
    voiceChunk_.erase(voice.id);
    if (voice.channel == kMusicChannel) {
        if (musicVoice_ == voice.id) {
            mix_->HaltMusic();
            musicVoice_ = 0;
        }
        return;
    }
    // The channel may have passed to a newer voice after this one's sound ran out; halting it then
    // would cut that voice off.
    if (voice.channel >= 0 && channelOwner_[voice.channel] == voice.id) {
        mix_->HaltChannel(voice.channel);
        channelOwner_[voice.channel] = 0;
    }
}

void SdlAudioBackend::ApplyVolume(Voice& voice)
{
    if (voice.channel == kMusicChannel && musicVoice_ == voice.id)
        mix_->VolumeMusic(MixerVolume(voice.volume));
    else if (voice.channel >= 0 && channelOwner_[voice.channel] == voice.id)
        mix_->Volume(voice.channel, MixerVolume(voice.volume));
}

bool SdlAudioBackend::HasEnded(const Voice& voice) const
{
    if (voice.channel == kMusicChannel)
        return musicVoice_ != voice.id || !mix_->PlayingMusic();
    return voice.channel < 0 || channelOwner_[voice.channel] != voice.id || !mix_->Playing(voice.channel);
}

void SdlAudioBackend::ApplyListenerVolume(float volume) { postMix_->gain.store(volume); }

void SdlAudioBackend::ApplyLowPassCutoff(float hz) { postMix_->cutoff.store(hz); }

Mix_Chunk* SdlAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch)
{
    // Pitch is rounded to hundredths: 1.234 shares the chunk for 1.23, and 1.004 plays the clip's
    // own samples. The entry holds the clip, so its address cannot be reused while cached.
    const ChunkKey key{clip.get(), static_cast<int>(std::lround(pitch * 100))};
    if (auto it = chunks_.find(key); it != chunks_.end())
        return it->second.chunk;
    // A soft limit: when all the chunks are in use, none is evicted and the cache grows past it.
    if (chunks_.size() >= kMaxCachedChunks)
        EvictUnusedChunks();

    CachedChunk entry;
    entry.clip = clip;
    const PcmBuffer* pcm = &clip->pcm();
    if (key.second != 100) {
        entry.pitched = ApplyPitch(*pcm, key.second / 100.0f);
        pcm = &entry.pitched;
    }
    if (pcm->samples.empty())
        return nullptr;
    // The mixer only reads the samples; the entry owns them for as long as the chunk lives.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm->samples.data()));
    entry.chunk = mix_->QuickLoad_RAW(bytes, static_cast<Uint32>(pcm->samples.size() * sizeof(std::int16_t)));
    if (!entry.chunk)
        return nullptr;
    Mix_Chunk* chunk = entry.chunk;
    // The pitched samples move into the map; their heap block, and so the chunk's pointer, stays.
    chunks_.emplace(key, std::move(entry));
    return chunk;
}

void SdlAudioBackend::EvictUnusedChunks()
{
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        const bool inUse =
            std::any_of(voiceChunk_.begin(), voiceChunk_.end(), [&](const auto& vc) { return vc.second == it->first; });
        if (inUse) {
            ++it;
            continue;
        }
        // The chunk is freed before its entry, which owns the samples it points into.
        mix_->FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
    }
}

} // namespace engine
