/*
 * Sends one web request at a time and turns its response into the stored answer.
 */
#include "platform/services/ProbeReachability.h"

#include "platform/Log.h"

namespace engine {

void ProbeReachability::Probe()
{
    if (probeUrl_.empty() || Probing())
        return;
    // A weak reference lets a response that arrives after this object is destroyed be ignored.
    std::weak_ptr<bool> answer = reachable_;
    probe_ = web_.Get(probeUrl_, [answer](const WebResponse& response) {
        if (auto reachable = answer.lock()) {
            const bool now = response.status != 0;
            if (now != *reachable)
                Log::Info(std::string("[Reachability] Internet ") + (now ? "reachable" : "not reachable"));
            *reachable = now;
        }
    });
}

} // namespace engine
