#pragma once

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

// The in-run music: a list of tracks played in order from a random starting point, wrapping
// around. Setting a list picks a random track as the current one; the first one heard is the
// one after it.
class AudioPlaylist {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    // An empty list counts as no list: there is nothing to advance to.
    void Set(std::vector<Clip> tracks);
    const std::vector<Clip>& Tracks() const { return tracks; }
    // The index of the track last started (or picked at random); -1 until a list is set.
    int CurrentTrackNumber() const { return currentTrackNumber; }
    bool IsSet() const { return currentTrackNumber >= 0; }
    // Moves to the following track and returns it; null when no list is set.
    Clip Next();

private:
    std::vector<Clip> tracks;
    int currentTrackNumber = -1;
};
