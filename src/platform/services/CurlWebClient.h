#pragma once

#include "platform/services/MainThreadQueue.h"
#include "platform/services/WebClient.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

struct WebClientLimits {
    std::chrono::milliseconds timeout{15000};        // whole request
    std::chrono::milliseconds connectTimeout{5000};
    long maxRedirects = 5;
    std::size_t maxBodyBytes = 1024 * 1024;           // a hostile server cannot fill memory
};

// The desktop web client: libcurl on one worker thread that runs every transfer at once, so a
// slow server never holds up the others. Completions go through the frame thread's queue.
class CurlWebClient : public WebClient {
public:
    explicit CurlWebClient(MainThreadQueue& queue, WebClientLimits limits = {});
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    std::shared_ptr<const WebRequest> Get(const std::string& url, Callback done = {}) override;

    const WebClientLimits& Limits() const { return limits_; }

private:
    struct Job {
        std::shared_ptr<WebRequest> request;
        Callback done;
    };
    struct Transfer;

    void Run();
    void StartQueuedJobs();
    void FinishTransfer(void* easy, int result);
    void Deliver(Job job, WebResponse response);

    MainThreadQueue& queue_;
    WebClientLimits limits_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    std::mutex mutex_;
    std::deque<Job> inbox_;
    bool stopping_ = false;
    void* multi_ = nullptr; // CURLM*: made before the worker starts, freed after it ends
    std::vector<void*> active_; // CURL* of running transfers; worker thread only
    std::thread worker_;
};

} // namespace engine
