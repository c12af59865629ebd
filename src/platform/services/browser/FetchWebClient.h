#pragma once

#include "platform/services/CurlWebClient.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/WebClient.h"

#include <memory>

namespace engine {

// GETs through the browser's own fetch: a page has no threads to run a blocking client on, and
// the browser already speaks every protocol it allows. The answers are checked by the same rules
// as on the desktop (2xx, text, size cap) and handed to the frame thread.
class FetchWebClient : public WebClient {
public:
    FetchWebClient(MainThreadQueue& queue, WebClientLimits limits);

    std::shared_ptr<const WebRequest> Get(const std::string& url, Callback done = {}) override;

private:
    MainThreadQueue& queue_;
    WebClientLimits limits_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace engine
