/*
 * Set picks a random index and Next steps past it before reading.
 */
#include "services/AudioPlaylist.h"

#include "platform/Random.h"

void AudioPlaylist::Set(std::vector<Clip> newTracks)
{
    tracks = std::move(newTracks);
    currentTrackNumber = tracks.empty() ? -1 : engine::Random::Range(0, int(tracks.size()));
}

AudioPlaylist::Clip AudioPlaylist::Next()
{
    if (!IsSet())
        return nullptr;
    // With 3 tracks, index 2 goes to (2 + 1) % 3 = 0.
    currentTrackNumber = (currentTrackNumber + 1) % int(tracks.size());
    return tracks[currentTrackNumber];
}
