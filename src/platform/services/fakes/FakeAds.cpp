/*
 * Plays scripted ads for tests: a rewarded show ends with the next queued result, or stays open
 * until EndShowing, and the answer goes through the queue. Interstitials raise Opened inside Show
 * and Closed from a queued task.
 */
#include "platform/services/fakes/FakeAds.h"

#include "platform/services/QueuedInterstitial.h"

namespace engine {

namespace {

class FakeInterstitial : public QueuedInterstitial {
public:
    explicit FakeInterstitial(FakeAds& ads) : QueuedInterstitial(ads.Queue()), ads_(ads) {}

    void Show() override
    {
        if (!TakeLoaded())
            return;
        ++ads_.interstitialsShown;
        Opened.Invoke();
        Queue().Post(Alive(), [this] { Closed.Invoke(); });
    }

private:
    bool HasFill() const override { return ads_.interstitialsFill; }

    // The counter and the fill flag live in the FakeAds, which therefore has to outlive its
    // interstitials.
    FakeAds& ads_;
};

} // namespace

void FakeAds::Answer(ResultCallback done, ShowResult result)
{
    queue_.Post(alive_, [done = std::move(done), result] {
        if (done)
            done(result);
    });
}

void FakeAds::Show(const std::string& placement, ResultCallback done)
{
    shownPlacements.push_back(placement);
    // A show that is not ready fails without using up a scripted result, though its placement is
    // still recorded.
    if (!IsReady(placement)) {
        Answer(std::move(done), ShowResult::Failed);
        return;
    }
    if (results.empty()) {
        showing_ = std::move(done);
        return;
    }
    const ShowResult result = results.front();
    results.pop_front();
    Answer(std::move(done), result);
}

void FakeAds::EndShowing(ShowResult result)
{
    // The callback is taken out first, so the ad no longer counts as showing and a second call
    // does nothing.
    if (auto done = std::exchange(showing_, nullptr))
        Answer(std::move(done), result);
}

std::unique_ptr<Interstitial> FakeAds::CreateInterstitial(const std::string& adUnitId)
{
    createdInterstitials.push_back(adUnitId);
    return std::make_unique<FakeInterstitial>(*this);
}

} // namespace engine
