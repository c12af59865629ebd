/*
 * Finds, loads and plays a skin's sounds. A kind picks one of the skin's folder names, that name
 * completes the path for Load, and the resulting set is later handed to one of the two play
 * methods. The sets belong to the caller; nothing is cached here.
 */
#include "economy/SkinSounds.h"

#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "services/AudioManager.h"

#include <stdexcept>

// Returns a reference into the skin, so it is valid no longer than the skin is.
const std::string& SkinSounds::FolderFor(const Skin& skin, const std::string& kind)
{
    if (kind == "AttackSFX")
        return skin.AttackSFXPath;
    if (kind == "JumpSFX")
        return skin.JumpSFXPath;
    if (kind == "JumpVO")
        return skin.JumpVOPath;
    if (kind == "DoubleJumpSFX")
        return skin.DoubleJumpSFXPath;
    if (kind == "DoubleJumpVO")
        return skin.DoubleJumpVOPath;
    if (kind == "DeathVO")
        return skin.DeathVOPath;
    if (kind == "DeathSFX")
        return skin.DeathSFXPath;
    if (kind == "ShurikenThrowSFX")
        return skin.ShurikenThrowSFXPath;
    if (kind == "LandSFX")
        return skin.LandSFXPath;
    // An unknown or misspelt kind throws instead of falling back to the default folder.
    throw std::out_of_range("kind");
}

SoundSet SkinSounds::Load(const Skin& skin, const std::string& kind)
{
    // For "JumpSFX" and a skin that keeps the default folder, the path is
    // "Customization/Skins/SFX/JumpSFX/Default".
    return engine::Engine::Current().Get<engine::Audio>().LoadAllClips(SFX_ROOT + kind + "/" + FolderFor(skin, kind));
}

void SkinSounds::PlayRandomSound(const SoundSet& clips)
{
    if (AudioManager* audio = AudioManager::instance())
        audio->PlayRandomSound(clips);
}

void SkinSounds::PlayRandomVoiceoverSound(const SoundSet& clips)
{
    if (AudioManager* audio = AudioManager::instance(); audio && !clips.empty())
        audio->PlayRandomVoiceoverSound(clips);
}
