#pragma once

#include "platform/services/MainThreadQueue.h"
#include "platform/services/WebClient.h"

#include <map>
#include <vector>

namespace engine {

// A web client for tests: answers come from a script by exact address, or wait until the test
// completes them. Answers are delivered through the queue like the real client's.
class FakeWebClient : public WebClient {
public:
    explicit FakeWebClient(MainThreadQueue& queue) : queue_(queue) {}

    // Every later GET of `url` gets this answer.
    void Respond(const std::string& url, WebResponse response) { script_[url] = std::move(response); }
    void RespondText(const std::string& url, const std::string& text) { Respond(url, {true, 200, text, {}}); }
    void RespondError(const std::string& url, const std::string& error, long status = 0)
    {
        Respond(url, {false, status, {}, error});
    }

    std::shared_ptr<const WebRequest> Get(const std::string& url, Callback done = {}) override;

    // Answers the unscripted requests still waiting, oldest first; returns how many.
    int CompleteWaiting(const WebResponse& response);

    const std::vector<std::string>& RequestedUrls() const { return requested_; }
    std::size_t WaitingCount() const { return waiting_.size(); }

private:
    struct Waiting {
        std::shared_ptr<WebRequest> request;
        Callback done;
    };
    void Deliver(Waiting job, WebResponse response);

    MainThreadQueue& queue_;
    std::map<std::string, WebResponse> script_;
    std::vector<Waiting> waiting_;
    std::vector<std::string> requested_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace engine
