#include "platform/services/CurlWebClient.h"

#include "platform/Log.h"
#include "platform/services/TextCheck.h"

#include <curl/curl.h>
#include <mutex>

namespace engine {

namespace {

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

struct CurlWebClient::Transfer {
    Job job;
    std::string body;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        const std::size_t n = size * count;
        if (self->body.size() + n > self->maxBody) {
            self->tooLarge = true;
            return 0; // makes curl stop the transfer
        }
        self->body.append(data, n);
        return n;
    }
};

CurlWebClient::CurlWebClient(MainThreadQueue& queue, WebClientLimits limits)
    : queue_(queue), limits_(limits)
{
    InitCurlOnce();
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { Run(); });
}

CurlWebClient::~CurlWebClient()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<const WebRequest> CurlWebClient::Get(const std::string& url, Callback done)
{
    auto request = std::make_shared<WebRequest>(url);
    {
        std::lock_guard lock(mutex_);
        inbox_.push_back({request, std::move(done)});
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return request;
}

void CurlWebClient::Run()
{
    auto* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                break;
        }
        StartQueuedJobs();
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE)
                FinishTransfer(msg->easy_handle, msg->data.result);
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Shutting down: transfers still running are abandoned without an answer.
    for (void* handle : active_) {
        auto* easy = static_cast<CURL*>(handle);
        Transfer* transfer = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        delete transfer;
    }
    active_.clear();
}

void CurlWebClient::StartQueuedJobs()
{
    std::deque<Job> jobs;
    {
        std::lock_guard lock(mutex_);
        jobs.swap(inbox_);
    }
    for (auto& job : jobs) {
        CURL* easy = curl_easy_init();
        if (!easy) {
            Deliver(std::move(job), {false, 0, {}, "could not start the request"});
            continue;
        }
        auto* transfer = new Transfer{std::move(job), {}, limits_.maxBodyBytes};
        curl_easy_setopt(easy, CURLOPT_URL, transfer->job.request->Url().c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits_.maxRedirects);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.timeout.count()));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(limits_.connectTimeout.count()));
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(limits_.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quor/" QUOR_VERSION);
        curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
        active_.push_back(easy);
    }
}

void CurlWebClient::FinishTransfer(void* handle, int code)
{
    auto* easy = static_cast<CURL*>(handle);
    Transfer* transfer = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
    const auto result = static_cast<CURLcode>(code);

    WebResponse response;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (transfer->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = "response larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        response.error = "timed out after " + std::to_string(limits_.timeout.count()) + " ms";
    } else if (result != CURLE_OK) {
        response.error = transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(result);
    } else if (response.status < 200 || response.status >= 300) {
        response.error = "HTTP status " + std::to_string(response.status);
        if (IsText(transfer->body))
            response.text = std::move(transfer->body);
    } else if (!IsText(transfer->body)) {
        response.error = "response is not text";
    } else {
        response.ok = true;
        response.text = std::move(transfer->body);
    }

    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    curl_easy_cleanup(easy);
    std::erase(active_, handle);
    Deliver(std::move(transfer->job), std::move(response));
    delete transfer;
}

void CurlWebClient::Deliver(Job job, WebResponse response)
{
    DeliverWebResponse(queue_, alive_, std::move(job.request), std::move(job.done), std::move(response));
}

} // namespace engine
