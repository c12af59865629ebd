/*
 * Runs HTTP GET requests on one worker thread through curl's multi interface. Get puts a job in
 * the inbox and starts the worker on first use; the worker loads curl, then loops over starting
 * queued jobs, driving transfers and finishing those that are done. Answers, refusals included,
 * leave through Deliver. The mutex guards the inbox, the stop flag, the refusal reason and the
 * publishing of the curl handles; the active transfers belong to the worker alone until it has
 * been joined.
 */
#include "platform/services/CurlWebClient.h"

#include "platform/Log.h"
#include "platform/services/CurlLibrary.h"
#include "platform/services/TextCheck.h"

#include <mutex>

namespace engine {

// State of one running request. Curl holds raw pointers to it, so it stays at one heap address
// until its easy handle has been cleaned up.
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
        // A body of exactly maxBody bytes is accepted: with a limit of 10 and 8 stored, a chunk of
        // 2 fits and a chunk of 3 stops the transfer.
        if (self->body.size() + n > self->maxBody) {
            self->tooLarge = true;
            return 0; // makes curl stop the transfer
        }
        self->body.append(data, n);
        return n;
    }
};

CurlWebClient::CurlWebClient(MainThreadQueue& queue, WebClientLimits limits, std::string library)
    : queue_(queue), limits_(limits), libraryName_(std::move(library))
{}

CurlWebClient::~CurlWebClient()
{
    void* multi = nullptr;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        multi = multi_;
    }
    // Without a transfer set the worker has not reached its wait yet and sees the flag first.
    if (multi)
        curl_->multi_wakeup(static_cast<CURLM*>(multi));
    if (worker_.joinable())
        worker_.join();
    // Only after the join: the worker uses the transfer set until it ends, and takes its remaining
    // handles out first.
    if (multi_)
        curl_->multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<const WebRequest> CurlWebClient::Get(const std::string& url, Callback done)
{
    auto request = std::make_shared<WebRequest>(url);
    void* multi = nullptr;
    std::optional<std::string> refusal;
    {
        std::lock_guard lock(mutex_);
        // done is moved into the inbox only when there is no refusal, so it is still intact for
        // the Deliver call below.
        refusal = unavailable_;
        if (!refusal) {
            inbox_.push_back({request, std::move(done)});
            // The worker starts while the mutex is held, so two simultaneous first calls cannot
            // start two.
            if (!worker_.joinable())
                worker_ = std::thread([this] { Run(); });
            multi = multi_;
        }
    }
    if (refusal)
        Deliver({request, std::move(done)}, {false, 0, {}, *refusal});
    // A worker still starting takes the job up when it first looks at the inbox.
    else if (multi)
        curl_->multi_wakeup(static_cast<CURLM*>(multi));
    return request;
}

// Runs on the worker, so loading the library does not hold up the caller of Get.
bool CurlWebClient::StartCurl()
{
    std::string error;
    std::unique_ptr<const CurlLibrary> curl = CurlLibrary::Open(libraryName_, &error);
    CURLM* multi = curl ? curl->multi_init() : nullptr;
    if (curl && !multi)
        error = "cannot start a transfer set in " + libraryName_;
    std::deque<Job> refused;
    {
        std::lock_guard lock(mutex_);
        if (multi) {
            curl_ = std::move(curl);
            multi_ = multi;
            return true;
        }
        Log::Error("[CurlWebClient] " + error);
        // The reason is set and the inbox emptied under one lock. A job is therefore either in the
        // emptied inbox and answered below, or its Get sees the reason and refuses; none is left
        // waiting.
        unavailable_ = error;
        refused.swap(inbox_);
    }
    for (Job& job : refused)
        Deliver(std::move(job), {false, 0, {}, error});
    return false;
}

void CurlWebClient::Run()
{
    if (!StartCurl())
        return;
    // Read without the lock, since only this thread writes these two, in StartCurl.
    const CurlLibrary& curl = *curl_;
    auto* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            // Checked before the inbox is emptied, so jobs still queued at shutdown are neither
            // started nor answered.
            if (stopping_)
                break;
        }
        StartQueuedJobs();
        int running = 0;
        curl.multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl.multi_info_read(multi, &left)) {
            // The handle and result are read from msg before the call, because removing the handle
            // inside FinishTransfer invalidates msg.
            if (msg->msg == CURLMSG_DONE)
                FinishTransfer(msg->easy_handle, msg->data.result);
        }
        // Waits up to a second for network activity. A wakeup sent before the wait begins still
        // ends it, so a job queued just after StartQueuedJobs is not held up.
        curl.multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Shutting down: transfers still running are abandoned without an answer.
    for (void* handle : active_) {
        auto* easy = static_cast<CURL*>(handle);
        Transfer* transfer = nullptr;
        // The handle's private pointer is the only way back to the Transfer, so it is fetched
        // before the cleanup.
        curl.easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
        curl.multi_remove_handle(multi, easy);
        curl.easy_cleanup(easy);
        delete transfer;
    }
    active_.clear();
}

void CurlWebClient::StartQueuedJobs()
{
    std::deque<Job> jobs;
    {
        std::lock_guard lock(mutex_);
        // Takes the whole queue at once, so Get is not blocked while the handles are set up.
        jobs.swap(inbox_);
    }
    const CurlLibrary& curl = *curl_;
    for (auto& job : jobs) {
        CURL* easy = curl.easy_init();
        if (!easy) {
            Deliver(std::move(job), {false, 0, {}, "could not start the request"});
            continue;
        }
        auto* transfer = new Transfer{std::move(job), {}, limits_.maxBodyBytes};
        curl.easy_setopt(easy, CURLOPT_URL, transfer->job.request->Url().c_str());
        curl.easy_setopt(easy, CURLOPT_PRIVATE, transfer);
        curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
        curl.easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
        curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        // Keeps curl from using signals for timeouts, which do not suit a process with several
        // threads.
        curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl.easy_setopt(easy, CURLOPT_MAXREDIRS, limits_.maxRedirects);
        curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.timeout.count()));
        curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeout.count()));
        // Lets curl give up early when the server announces too large a size; Transfer::Write
        // catches bodies whose size was not announced.
        curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
        curl.easy_setopt(easy, CURLOPT_USERAGENT, "Quor/" QUOR_VERSION);
        curl.multi_add_handle(static_cast<CURLM*>(multi_), easy);
        active_.push_back(easy);
    }
}

void CurlWebClient::FinishTransfer(void* handle, int code)
{
    const CurlLibrary& curl = *curl_;
    auto* easy = static_cast<CURL*>(handle);
    Transfer* transfer = nullptr;
    curl.easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
    const auto result = static_cast<CURLcode>(code);

    WebResponse response;
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    // Tested first because a transfer stopped by Write ends with a general write error, which
    // would hide the real cause.
    if (transfer->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = "response larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        response.error = "timed out after " + std::to_string(limits_.timeout.count()) + " ms";
    } else if (result != CURLE_OK) {
        response.error = transfer->errorBuffer[0] ? transfer->errorBuffer : curl.easy_strerror(result);
    } else if (response.status < 200 || response.status >= 300) {
        response.error = "HTTP status " + std::to_string(response.status);
        // The body of a failed status goes along with the error when it is text.
        if (IsText(transfer->body))
            response.text = std::move(transfer->body);
    } else if (!IsText(transfer->body)) {
        response.error = "response is not text";
    } else {
        response.ok = true;
        response.text = std::move(transfer->body);
    }

    // The handle leaves the set before it is cleaned up, and the Transfer is deleted last, as curl
    // may use its buffers until then and its job is still needed for the answer.
    curl.multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    curl.easy_cleanup(easy);
    std::erase(active_, handle);
    Deliver(std::move(transfer->job), std::move(response));
    delete transfer;
}

void CurlWebClient::Deliver(Job job, WebResponse response)
{
    DeliverWebResponse(queue_, alive_, std::move(job.request), std::move(job.done), std::move(response));
}

} // namespace engine
