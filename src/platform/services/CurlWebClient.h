#pragma once

#include "platform/services/MainThreadQueue.h"
#include "platform/services/WebClient.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct WebClientLimits {
    std::chrono::milliseconds timeout{15000}; // whole request
    std::chrono::milliseconds connectTimeout{5000};
    long maxRedirects = 5;
    std::size_t maxBodyBytes = 1024 * 1024; // a hostile server cannot fill memory
};

struct CurlLibrary;

// The desktop web client: libcurl on one worker thread that runs every transfer at once, so a
// slow server never holds up the others. Completions go through the frame thread's queue. The
// worker and the library (`library`, found by the system's loader) start with the first request;
// when the library cannot be loaded, every request fails saying why.
class CurlWebClient : public WebClient {
public:
    explicit CurlWebClient(MainThreadQueue& queue, WebClientLimits limits = {}, std::string library = "libcurl.so.4");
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
    // On the worker: the library and the transfer set, or false once every waiting job has
    // been told why there are none.
    bool StartCurl();
    void StartQueuedJobs();
    void FinishTransfer(void* easy, int result);
    void Deliver(Job job, WebResponse response);

    MainThreadQueue& queue_;
    WebClientLimits limits_;
    std::string libraryName_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    std::mutex mutex_;
    std::deque<Job> inbox_;
    bool stopping_ = false;
    std::optional<std::string> unavailable_;  // why there is no library, once that is known
    std::unique_ptr<const CurlLibrary> curl_; // set by the worker before multi_
    void* multi_ = nullptr;                   // CURLM*: made by the worker, freed after it ends
    std::vector<void*> active_;               // CURL* of running transfers; worker thread only
    std::thread worker_;
};

} // namespace engine
