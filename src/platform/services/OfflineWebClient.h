#pragma once

#include "platform/services/MainThreadQueue.h"
#include "platform/services/WebClient.h"

#include <memory>

namespace engine {

// A web client for runs that must not reach the network (headless tests, benchmarks, bots):
// every GET fails on a later frame, so a run never depends on what a server answers.
class OfflineWebClient : public WebClient {
public:
    explicit OfflineWebClient(MainThreadQueue& queue) : queue_(queue) {}

    std::shared_ptr<const WebRequest> Get(const std::string& url, Callback done = {}) override
    {
        auto request = std::make_shared<WebRequest>(url);
        DeliverWebResponse(queue_, alive_, request, std::move(done), {false, 0, {}, "offline"});
        return request;
    }

private:
    MainThreadQueue& queue_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace engine
