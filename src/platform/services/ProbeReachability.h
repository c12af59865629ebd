#pragma once

#include "platform/services/Reachability.h"
#include "platform/services/WebClient.h"

#include <memory>
#include <string>

namespace engine {

// Answers from the last probe: a GET of a configured address that counts as reachable when any
// server answered (whatever the status). Until the first probe has answered it gives the assumed
// answer: reachable by default, so the first real request is tried rather than refused on a guess.
class ProbeReachability : public Reachability {
public:
    ProbeReachability(WebClient& web, std::string probeUrl, bool assumeReachable = true)
        : web_(web), probeUrl_(std::move(probeUrl)), reachable_(std::make_shared<bool>(assumeReachable))
    {}

    bool IsInternetReachable() const override { return *reachable_; }

    // Starts a probe unless one is already on the way; without an address there is nothing to
    // probe and the answer stays as it is.
    void Probe();
    bool Probing() const { return probe_ && !probe_->IsDone(); }

private:
    WebClient& web_;
    std::string probeUrl_;
    std::shared_ptr<bool> reachable_;
    std::shared_ptr<const WebRequest> probe_;
};

} // namespace engine
