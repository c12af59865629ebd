/*
 * Chooses the output: the SDL backend if it opens, otherwise the one the audio service already
 * has. A failed open costs a warning and a false result, not the start-up.
 */
#include "platform/audio/AudioSetup.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SdlAudioBackend.h"

namespace engine {

bool SetUpAudio(Engine& engine, bool headless)
{
    Audio& audio = engine.Get<Audio>();
    if (headless)
        return false;
    std::string error;
    auto backend = SdlAudioBackend::Open(&error);
    if (!backend) {
        Log::Warning("[Audio] no sound device, playing silently: " + error);
        return false;
    }
    audio.UseBackend(std::move(backend));
    return true;
}

} // namespace engine
