/*
 * Starts a browser GET for each request and turns its outcome into a WebResponse for the caller's
 * callback. Get packs the callback, the request and the limits into a heap record that travels as
 * the fetch's user data; OnFetchEnded takes the record back, judges the answer with ResponseOf and
 * hands it to DeliverWebResponse. The record holds the client only weakly, so an answer that comes
 * after the client is gone is dropped before the queue is touched.
 */
#include "platform/services/browser/FetchWebClient.h"

#include "platform/services/TextCheck.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace engine {

namespace {

// One GET on its way, owned by the browser's fetch until it ends.
struct PendingFetch {
    MainThreadQueue* queue;
    std::weak_ptr<const void> client;
    std::shared_ptr<WebRequest> request;
    WebClient::Callback done;
    WebClientLimits limits;
};

WebResponse ResponseOf(const emscripten_fetch_t& fetch, const WebClientLimits& limits)
{
    WebResponse response;
    response.status = fetch.status;
    // Status 0 is tested first, because the range check below would otherwise report it as "HTTP
    // status 0".
    if (fetch.status == 0) {
        response.error = "no answer (network error, refused by the page's origin rules, or timed out after " +
                         std::to_string(limits.timeout.count()) + " ms)";
    } else if (fetch.status < 200 || fetch.status >= 300) {
        response.error = "HTTP status " + std::to_string(fetch.status);
    } else if (fetch.numBytes > limits.maxBodyBytes) {
        response.error = "response larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
    } else {
        response.text.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
        if (IsText(response.text)) {
            response.ok = true;
        } else {
            response.text.clear();
            response.error = "response is not text";
        }
    }
    return response;
}

void OnFetchEnded(emscripten_fetch_t* fetch)
{
    std::unique_ptr<PendingFetch> pending(static_cast<PendingFetch*>(fetch->userData));
    WebResponse response = ResponseOf(*fetch, pending->limits);
    // The body has been copied into the response by now; closing frees the fetch together with its
    // data.
    emscripten_fetch_close(fetch);
    // A client that is gone took its queue with it.
    if (pending->client.expired())
        return;
    DeliverWebResponse(*pending->queue, pending->client, std::move(pending->request), std::move(pending->done),
                       std::move(response));
}

} // namespace

FetchWebClient::FetchWebClient(MainThreadQueue& queue, WebClientLimits limits) : queue_(queue), limits_(limits) {}

std::shared_ptr<const WebRequest> FetchWebClient::Get(const std::string& url, Callback done)
{
    auto request = std::make_shared<WebRequest>(url);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits_.timeout.count());
    attr.userData = new PendingFetch{&queue_, alive_, request, std::move(done), limits_};
    // Both outcomes share one handler, so the record allocated above is freed once, whichever way
    // the GET ends.
    attr.onsuccess = &OnFetchEnded;
    attr.onerror = &OnFetchEnded;
    emscripten_fetch(&attr, url.c_str());
    return request;
}

} // namespace engine
