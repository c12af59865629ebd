#pragma once

#include "economy/Skin.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

using SoundSet = std::vector<std::shared_ptr<engine::AudioClip>>;

// Where a skin's sounds live and how one of a set is played. Kinds are the folder names under
// "Customization/Skins/SFX/": "AttackSFX", "JumpSFX", "JumpVO", "DoubleJumpSFX", "DoubleJumpVO",
// "DeathVO", "DeathSFX", "ShurikenThrowSFX", "LandSFX".
struct SkinSounds {
    static constexpr const char* SFX_ROOT = "Customization/Skins/SFX/";
    static constexpr std::array<const char*, 9> KINDS = {"AttackSFX",     "JumpSFX",          "JumpVO",
                                                         "DoubleJumpSFX", "DoubleJumpVO",     "DeathVO",
                                                         "DeathSFX",      "ShurikenThrowSFX", "LandSFX"};

    // The skin's folder name for a kind ("Default" for the plain sets).
    static const std::string& FolderFor(const Skin& skin, const std::string& kind);
    // Every clip of the kind's folder for the skin; empty when the folder is missing.
    static SoundSet Load(const Skin& skin, const std::string& kind);

    // Through the audio manager, when there is one (menus and runs; not bare showcase scenes):
    // one random clip of the set as an effect, or on the voice channel. An empty set (a skin
    // whose folder is missing) plays nothing.
    static void PlayRandomSound(const SoundSet& clips);
    static void PlayRandomVoiceoverSound(const SoundSet& clips);
};
