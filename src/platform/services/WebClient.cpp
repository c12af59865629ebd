/*
 * Carries a web response to the frame thread by moving it, with the request and callback, into a
 * queued task tied to the owner.
 */
#include "platform/services/WebClient.h"

#include "platform/services/MainThreadQueue.h"

namespace engine {

void DeliverWebResponse(MainThreadQueue& queue, std::weak_ptr<const void> owner, std::shared_ptr<WebRequest> request,
                        WebClient::Callback done, WebResponse response)
{
    queue.Post(std::move(owner),
               [request = std::move(request), done = std::move(done), response = std::move(response)]() mutable {
                   // Completed first, so the callback and anyone polling the request see the same
                   // response.
                   request->Complete(std::move(response));
                   if (done)
                       done(request->Response());
               });
}

} // namespace engine
