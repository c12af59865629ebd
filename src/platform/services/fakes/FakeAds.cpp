#include "platform/services/fakes/FakeAds.h"

namespace engine {

namespace {

class FakeInterstitial : public Interstitial {
public:
    explicit FakeInterstitial(FakeAds& ads) : ads_(ads) {}

    void Load() override
    {
        const bool fill = ads_.interstitialsFill;
        ads_.Queue().Post(alive_, [this, fill] {
            loaded_ = fill;
            if (fill)
                Loaded.Invoke();
            else
                FailedToLoad.Invoke("No fill");
        });
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override
    {
        if (!loaded_)
            return;
        loaded_ = false;
        ++ads_.interstitialsShown;
        Opened.Invoke();
        ads_.Queue().Post(alive_, [this] { Closed.Invoke(); });
    }

private:
    FakeAds& ads_;
    bool loaded_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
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
    if (auto done = std::exchange(showing_, nullptr))
        Answer(std::move(done), result);
}

std::unique_ptr<Interstitial> FakeAds::CreateInterstitial(const std::string& adUnitId)
{
    createdInterstitials.push_back(adUnitId);
    return std::make_unique<FakeInterstitial>(*this);
}

} // namespace engine
