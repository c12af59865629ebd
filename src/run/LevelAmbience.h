#pragma once

#include "platform/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

// The music and colours of a mode or a level set ("LevelAmbience/Classic"). The run controller
// plays its tracks; the front end paints the backdrop with its colours.
class LevelAmbience {
public:
    // The asset at `path`, read once and kept with the resource store; none, logged, when it is
    // missing or malformed.
    static const LevelAmbience* Load(const std::string& path);

    const std::vector<std::shared_ptr<engine::AudioClip>>& MusicTracks() const { return musicTracks; }
    engine::Color AmbientBackgroundColor() const { return ambientBackgroundColor; }
    engine::Color BlossomColor() const { return blossomColor; }

private:
    std::vector<std::shared_ptr<engine::AudioClip>> musicTracks;
    engine::Color ambientBackgroundColor = engine::Color::white();
    engine::Color blossomColor = engine::Color::white();
};
