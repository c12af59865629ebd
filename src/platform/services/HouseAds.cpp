/*
 * Plays the game's own cards in place of network ads, for both rewarded placements and
 * interstitials. Both go through Play, which allows one card at a time and hands it to the
 * presenter, while Update advances the clock and the running card once a frame. Interstitial loads
 * wait in a list until the pacing interval has passed, and the end of any card, rewarded or not,
 * restarts that interval. Each of the two roles has its own Initialize overload, which must be
 * called before that role offers anything.
 */
#include "platform/services/HouseAds.h"

#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/services/QueuedInterstitial.h"

#include <nlohmann/json.hpp>

namespace engine {

const char* ToString(ShowResult result)
{
    switch (result) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
    }
    return "Failed";
}

namespace {

constexpr double DEFAULT_INTERSTITIAL_INTERVAL = 180.0;

} // namespace

HouseAdsConfig HouseAdsConfig::Defaults()
{
    return {5.0,
            {{"Endless mode", "How high can you climb? Chase your best score in Endless mode."},
             {"Chests", "Open chests for skins, accessories and trails."},
             {"Gear mods", "Gear mods change the rules of a run. Try one today!"},
             {"Daily rewards", "Come back every day: the reward ladder grows for 21 days."}},
            DEFAULT_INTERSTITIAL_INTERVAL};
}

// Empty means "no override", both when the preference is absent and when it holds something other
// than an int or float; only the second case is logged.
std::optional<double> HouseAdsConfig::InterstitialIntervalPreference(const Preferences& preferences)
{
    const auto value = preferences.Get("interstitial-interval");
    if (!value)
        return std::nullopt;
    if (const int* seconds = std::get_if<int>(&*value))
        return *seconds;
    if (const float* seconds = std::get_if<float>(&*value))
        return *seconds;
    Log::Warning("[HouseAds] The preference interstitial-interval is not a number of seconds");
    return std::nullopt;
}

// Works on a copy and leaves this config as it was. The result has to reach the HouseAds
// constructor, which takes the first due time from it.
HouseAdsConfig HouseAdsConfig::WithInterstitialInterval(std::optional<double> seconds) const
{
    HouseAdsConfig config = *this;
    if (seconds)
        config.interstitialIntervalSeconds = *seconds;
    return config;
}

HouseAdsConfig HouseAdsConfig::Load(const std::string& assetsDir)
{
    const std::string file = assetsDir + "/config/houseads.json";
    HouseAdsConfig config = Defaults();
    const auto text = FileIO::ReadFile(file);
    if (!text)
        return config;
    try {
        const auto json = nlohmann::json::parse(*text);
        config.durationSeconds = json.value("durationSeconds", config.durationSeconds);
        config.interstitialIntervalSeconds =
            json.value("interstitialIntervalSeconds", config.interstitialIntervalSeconds);
        // Cards from the file replace the built-in ones as a whole, while a missing or empty list
        // keeps them. A card without a title throws, which discards the entire file, including a
        // duration already read.
        if (json.contains("cards")) {
            std::vector<HouseAdCard> cards;
            for (const auto& c : json.at("cards"))
                cards.push_back({c.at("title").get<std::string>(), c.value("text", std::string())});
            if (!cards.empty())
                config.cards = std::move(cards);
        }
    } catch (const nlohmann::json::exception& e) {
        Log::Error("[HouseAds] Cannot read " + file + ": " + e.what());
        return Defaults();
    }
    return config;
}

// The interstitial role: loads when there is inventory and the pace allows, plays the same
// cards, skippable.
class HouseAds::HouseInterstitial : public QueuedInterstitial {
public:
    // Keeps a plain reference, so the HouseAds must outlive the interstitials it creates.
    explicit HouseInterstitial(HouseAds& ads) : QueuedInterstitial(ads.Queue()), ads_(ads) {}

    void Load() override
    {
        if (!HasFill()) {
            QueuedInterstitial::Load(); // "No fill", on a later frame
            return;
        }
        // The inventory is asked again when the fill runs, since it may have changed during the
        // wait. Alive() lets Update drop the callback, which holds a raw `this`, once the
        // interstitial is gone.
        ads_.FillWhenDue(Alive(), [this] { Answer(ads_.InventoryAvailable()); });
    }

    void Show() override
    {
        // CanPlay comes first so that TakeLoaded is not called while another card is running.
        if (!ads_.CanPlay() || !TakeLoaded())
            return;
        ads_.Play([this, alive = Alive()](ShowResult) {
            if (!alive.expired())
                Closed.Invoke();
        });
        Opened.Invoke();
    }

private:
    bool HasFill() const override { return ads_.InventoryAvailable() && ads_.InterstitialsInitialized(); }

    HouseAds& ads_;
};

// The due time reads `config_`, not the parameter, which has been moved from by then. This relies
// on `config_` being declared before `interstitialDueAt_`.
HouseAds::HouseAds(MainThreadQueue& queue, HouseAdsConfig config, bool inventoryAvailable)
    : queue_(queue), config_(std::move(config)), inventory_(inventoryAvailable),
      interstitialDueAt_(config_.interstitialIntervalSeconds)
{}

HouseAds::~HouseAds() = default;

void HouseAds::Initialize(const std::string& gameId, bool testMode)
{
    Log::Info("[HouseAds] Initialize(" + gameId + (testMode ? ", test" : "") + ")");
    initialized_ = true;
}

void HouseAds::Initialize(const std::string& appId)
{
    Log::Info("[HouseAds] Initialize(" + appId + ")");
    interstitialsInitialized_ = true;
}

// Covers only the running card and the card list; callers check initialization and inventory
// themselves.
bool HouseAds::CanPlay() const { return !playback_ && !config_.cards.empty(); }

// Because a running card is ignored here, this can be true while Show still answers Failed: Play
// refuses a second card.
bool HouseAds::IsReady(const std::string& placement) const
{
    // An ad on screen does not spend the next one: a rewarded video is still offered after an
    // interstitial, as an ad network's would be.
    return initialized_ && inventory_ && !placement.empty() && !config_.cards.empty();
}

bool HouseAds::Play(HouseAdPlayback::EndCallback ended)
{
    if (!CanPlay())
        return false;
    // Takes the cards in turn: with four cards, a counter of 5 picks index 1. CanPlay has already
    // ruled out an empty list, which would make the modulo divide by zero.
    const HouseAdCard& card = config_.cards[nextCard_++ % config_.cards.size()];
    std::weak_ptr<int> alive = alive_;
    playback_ = std::make_unique<HouseAdPlayback>(
        card, config_.durationSeconds, [this, alive, ended = std::move(ended)](ShowResult result) {
            if (alive.expired())
                return;
            if (presenter_)
                presenter_->Dismiss();
            // This callback runs inside a method of the playback itself, so the object is parked
            // in `ended_` until the next Update instead of being destroyed mid-call. It also
            // empties `playback_` before `ended` runs, so CanPlay no longer sees a running card.
            ended_ = std::move(playback_);
            // Counted from the end of the card: one ending at clock 200 with an interval of 180
            // makes the next fill due at 380.
            interstitialDueAt_ = clock_ + config_.interstitialIntervalSeconds;
            Log::Info(std::string("[HouseAds] Ad ended: ") + ToString(result));
            ended(result);
        });
    if (presenter_)
        presenter_->Present(*playback_);
    return true;
}

// Both outcomes are posted to the queue, so `done` is not called from inside Show. When IsReady or
// Play refuses, the callback given to Play never runs and the Failed post is the only answer.
void HouseAds::Show(const std::string& placement, ResultCallback done)
{
    Log::Info("[HouseAds] Show(" + placement + ")");
    if (!IsReady(placement) || !Play([this, done](ShowResult result) {
            queue_.Post(alive_, [done, result] {
                if (done)
                    done(result);
            });
        })) {
        queue_.Post(alive_, [done] {
            if (done)
                done(ShowResult::Failed);
        });
    }
}

std::unique_ptr<Interstitial> HouseAds::CreateInterstitial(const std::string& adUnitId)
{
    Log::Info("[HouseAds] CreateInterstitial(" + adUnitId + ")");
    return std::make_unique<HouseInterstitial>(*this);
}

// Queues even when the interval has already passed; the fill then runs in the next Update that
// finds no card playing.
void HouseAds::FillWhenDue(std::weak_ptr<int> interstitial, std::function<void()> fill)
{
    dueFills_.push_back({std::move(interstitial), std::move(fill)});
}

void HouseAds::Update(double realSeconds)
{
    // Frees the playback that ended since the last call, now that its own methods have returned.
    ended_.reset();
    clock_ += realSeconds;
    if (playback_)
        playback_->Advance(realSeconds);
    // Waiting fills stay queued while a card runs, and its end moves the due time on. Filling does
    // not move it, so later loads are filled without a new wait until another card has ended.
    if (playback_ || clock_ < interstitialDueAt_ || dueFills_.empty())
        return;
    // The list is swapped out first because a fill may lead to another FillWhenDue, which would
    // grow the vector during the loop.
    auto due = std::exchange(dueFills_, {});
    for (auto& [interstitial, fill] : due)
        if (!interstitial.expired())
            fill();
}

} // namespace engine
