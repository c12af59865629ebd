#pragma once

#include "platform/services/HouseAdCard.h"
#include "platform/services/RewardedAds.h"

#include <functional>
#include <utility>

namespace engine {

// One card being played: runs for its duration in real time (ads play while the game is paused),
// ends Finished when the time is up or Skipped when the player skips first. It reports exactly
// one result.
class HouseAdPlayback {
public:
    using EndCallback = std::function<void(ShowResult)>;

    HouseAdPlayback(HouseAdCard card, double durationSeconds, EndCallback ended)
        : card_(std::move(card)), duration_(durationSeconds), ended_(std::move(ended))
    {}

    const HouseAdCard& Card() const { return card_; }
    double DurationSeconds() const { return duration_; }
    double ElapsedSeconds() const { return elapsed_; }
    double RemainingSeconds() const { return duration_ > elapsed_ ? duration_ - elapsed_ : 0.0; }
    // 0 at the start, 1 at the end.
    float Progress() const { return duration_ > 0 ? static_cast<float>(elapsed_ / duration_) : 1.0f; }
    bool HasEnded() const { return ended_ == nullptr; }

    // Frame thread, once a frame, with the real time that passed.
    void Advance(double realSeconds)
    {
        if (HasEnded())
            return;
        elapsed_ = std::min(duration_, elapsed_ + realSeconds);
        if (elapsed_ >= duration_)
            End(ShowResult::Finished);
    }

    // The skip button.
    void Skip() { End(ShowResult::Skipped); }

private:
    void End(ShowResult result)
    {
        if (auto ended = std::exchange(ended_, nullptr))
            ended(result);
    }

    HouseAdCard card_;
    double duration_;
    double elapsed_ = 0;
    EndCallback ended_;
};

} // namespace engine
