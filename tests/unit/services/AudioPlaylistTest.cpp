/*
 * Checks the order in which AudioPlaylist hands out its tracks: a random start, then one after
 * another with wrap-around. The tests call Set with a list and then Next repeatedly, comparing the
 * returned clips and the current track number. Without tracks the number is -1 before any list is
 * set, and Next returns null.
 */
#include "services/AudioPlaylist.h"
#include "platform/Random.h"
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

namespace {

// The clips hold no samples, since they are only compared and never played.
std::vector<AudioPlaylist::Clip> Tracks(int n)
{
    std::vector<AudioPlaylist::Clip> tracks;
    for (int i = 0; i < n; ++i)
        tracks.push_back(engine::AudioClip::FromPcm("Track" + std::to_string(i), {}));
    return tracks;
}

TEST(AudioPlaylist, PlaysInOrderFromTheTrackAfterARandomStart)
{
    for (std::uint32_t seed : {1u, 7u, 42u, 2026u}) {
        engine::Random::Seed(seed);
        // Draws the number that the playlist will draw, then seeds again so that Set gets the same
        // one. This works only while Set's first draw is over the same range.
        const int r = engine::Random::Range(0, 4);
        engine::Random::Seed(seed);
        AudioPlaylist playlist;
        const auto tracks = Tracks(4);
        playlist.Set(tracks);
        EXPECT_EQ(playlist.CurrentTrackNumber(), r);
        for (int k = 1; k <= 9; ++k) {
            // The start track itself is not returned first. With r = 2, Next gives tracks 3, 0, 1
            // and 2, and nine calls pass the end of the list at least twice.
            EXPECT_EQ(playlist.Next(), tracks[(r + k) % 4]) << "seed " << seed << ", track " << k;
            EXPECT_EQ(playlist.CurrentTrackNumber(), (r + k) % 4);
        }
    }
}

TEST(AudioPlaylist, NothingToPlayUntilAListIsSetAndAnEmptyListIsNone)
{
    AudioPlaylist playlist;
    EXPECT_EQ(playlist.CurrentTrackNumber(), -1);
    EXPECT_EQ(playlist.Next(), nullptr);
    playlist.Set(Tracks(2));
    // An empty list replaces the two tracks instead of being ignored, so nothing is left to play.
    playlist.Set({});
    EXPECT_FALSE(playlist.IsSet());
    EXPECT_EQ(playlist.Next(), nullptr);
}

TEST(AudioPlaylist, OneTrackRepeats)
{
    AudioPlaylist playlist;
    const auto tracks = Tracks(1);
    playlist.Set(tracks);
    EXPECT_EQ(playlist.Next(), tracks[0]);
    EXPECT_EQ(playlist.Next(), tracks[0]);
}

} // namespace
