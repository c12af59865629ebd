#pragma once

#include <functional>
#include <string>

namespace engine {

enum class ShowResult { Failed, Skipped, Finished };
const char* ToString(ShowResult result);

// Rewarded video: the player chooses to watch an ad for a reward, which is granted only for
// Finished.
class RewardedAds {
public:
    using ResultCallback = std::function<void(ShowResult)>;

    virtual ~RewardedAds() = default;

    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsSupported() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    // The result arrives on the frame thread when the ad has ended (Failed on a later frame when
    // nothing could be shown).
    virtual void Show(const std::string& placement, ResultCallback done) = 0;
};

} // namespace engine
