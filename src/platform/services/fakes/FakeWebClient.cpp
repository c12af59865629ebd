/*
 * Records each GET, then either delivers its scripted answer or parks it until CompleteWaiting.
 * Both ways end in Deliver, which hands the job to DeliverWebResponse.
 */
#include "platform/services/fakes/FakeWebClient.h"

namespace engine {

std::shared_ptr<const WebRequest> FakeWebClient::Get(const std::string& url, Callback done)
{
    requested_.push_back(url);
    Waiting job{std::make_shared<WebRequest>(url), std::move(done)};
    auto request = job.request;
    if (auto it = script_.find(url); it != script_.end())
        Deliver(std::move(job), it->second);
    else
        waiting_.push_back(std::move(job));
    return request;
}

int FakeWebClient::CompleteWaiting(const WebResponse& response)
{
    // The list is moved out first, so a request added during delivery waits for the next call
    // instead of disturbing this loop.
    auto jobs = std::move(waiting_);
    waiting_.clear();
    for (auto& job : jobs)
        Deliver(std::move(job), response);
    return static_cast<int>(jobs.size());
}

void FakeWebClient::Deliver(Waiting job, WebResponse response)
{
    DeliverWebResponse(queue_, alive_, std::move(job.request), std::move(job.done), std::move(response));
}

} // namespace engine
