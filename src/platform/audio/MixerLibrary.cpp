/*
 * Fills a table of SDL2_mixer function pointers, taken from linked symbols in the browser build
 * and looked up by name in the shared library elsewhere. The two Load variants share a signature,
 * so Open serves both and hands out a table only when it is complete. Callers therefore check the
 * returned pointer once and not each function.
 */
#include "platform/audio/MixerLibrary.h"

#include <optional>

#ifndef __EMSCRIPTEN__
#include "platform/SharedLibrary.h"
#endif

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__

// The linker has already resolved these names, so this variant cannot fail and leaves the error
// untouched.
std::optional<MixerLibrary> Load(std::string*)
{
    MixerLibrary m;
    m.Init = &Mix_Init;
    m.Quit = &Mix_Quit;
    m.OpenAudioDevice = &Mix_OpenAudioDevice;
    m.CloseAudio = &Mix_CloseAudio;
    m.AllocateChannels = &Mix_AllocateChannels;
    m.SetPostMix = &Mix_SetPostMix;
    m.QuickLoad_RAW = &Mix_QuickLoad_RAW;
    m.FreeChunk = &Mix_FreeChunk;
    m.PlayChannel = &Mix_PlayChannel;
    m.Playing = &Mix_Playing;
    m.HaltChannel = &Mix_HaltChannel;
    m.Volume = &Mix_Volume;
    m.LoadMUS = &Mix_LoadMUS;
    m.FreeMusic = &Mix_FreeMusic;
    m.PlayMusic = &Mix_PlayMusic;
    m.PlayingMusic = &Mix_PlayingMusic;
    m.HaltMusic = &Mix_HaltMusic;
    m.VolumeMusic = &Mix_VolumeMusic;
    return m;
}

#else

// The runtime name of the library, which is present without the development package that adds the
// plain .so link.
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

std::optional<MixerLibrary> Load(std::string* error)
{
    // The function pointers outlive this local handle, so they rely on the library staying loaded
    // after the handle is destroyed.
    const std::optional<SharedLibrary> library = SharedLibrary::Open(kLibraryName, error);
    if (!library)
        return std::nullopt;
    MixerLibrary m;
    // The chain stops at the first name that is not found, so no later lookup can replace its
    // error. A function added to the table needs an entry here and in the browser variant, or its
    // pointer stays null in one of the builds.
    const bool found =
        library->Find("Mix_Init", m.Init, error) && library->Find("Mix_Quit", m.Quit, error) &&
        library->Find("Mix_OpenAudioDevice", m.OpenAudioDevice, error) &&
        library->Find("Mix_CloseAudio", m.CloseAudio, error) &&
        library->Find("Mix_AllocateChannels", m.AllocateChannels, error) &&
        library->Find("Mix_SetPostMix", m.SetPostMix, error) &&
        library->Find("Mix_QuickLoad_RAW", m.QuickLoad_RAW, error) &&
        library->Find("Mix_FreeChunk", m.FreeChunk, error) && library->Find("Mix_PlayChannel", m.PlayChannel, error) &&
        library->Find("Mix_Playing", m.Playing, error) && library->Find("Mix_HaltChannel", m.HaltChannel, error) &&
        library->Find("Mix_Volume", m.Volume, error) && library->Find("Mix_LoadMUS", m.LoadMUS, error) &&
        library->Find("Mix_FreeMusic", m.FreeMusic, error) && library->Find("Mix_PlayMusic", m.PlayMusic, error) &&
        library->Find("Mix_PlayingMusic", m.PlayingMusic, error) &&
        library->Find("Mix_HaltMusic", m.HaltMusic, error) && library->Find("Mix_VolumeMusic", m.VolumeMusic, error);
    if (!found)
        return std::nullopt;
    return m;
}

#endif

} // namespace

std::unique_ptr<const MixerLibrary> MixerLibrary::Open(std::string* error)
{
    std::optional<MixerLibrary> mix = Load(error);
    return mix ? std::make_unique<const MixerLibrary>(*mix) : nullptr;
}

} // namespace engine
