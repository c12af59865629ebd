#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// What a GET came back with. `ok` means: the server answered with a 2xx status and a body that
// is text (valid UTF-8 without NUL bytes) within the size limit. Anything else is an error with
// a reason a person can read; `status` is 0 when no answer arrived at all.
struct WebResponse {
    bool ok = false;
    long status = 0;
    std::string text;
    std::string error;
};

// One request in flight. A resumable task can wait on IsDone(); the result is filled in on the
// frame thread just before the completion callback runs.
class WebRequest {
public:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    const std::string& Url() const { return url_; }
    bool IsDone() const { return done_; }
    const WebResponse& Response() const { return response_; }

    // Frame thread only: called by the client when the answer is delivered.
    void Complete(WebResponse response)
    {
        response_ = std::move(response);
        done_ = true;
    }

private:
    std::string url_;
    WebResponse response_;
    bool done_ = false;
};

class WebClient {
public:
    using Callback = std::function<void(const WebResponse&)>;

    virtual ~WebClient() = default;

    // Starts a plain GET. `done` runs on the frame thread on a later frame, never inside this call.
    // Answers still on the way when the client is destroyed are dropped.
    virtual std::shared_ptr<const WebRequest> Get(const std::string& url, Callback done = {}) = 0;
};

class MainThreadQueue;

// Hands a request's answer to the frame thread: the request is completed there, then `done` runs;
// both are skipped if `owner` (the client) has died by then.
void DeliverWebResponse(MainThreadQueue& queue, std::weak_ptr<const void> owner, std::shared_ptr<WebRequest> request,
                        WebClient::Callback done, WebResponse response);

} // namespace engine
