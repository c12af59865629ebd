/*
 * Drives CurlWebClient and ProbeReachability with real requests, for the most part to a local
 * server. Answers arrive as tasks in a MainThreadQueue, and callbacks run when the test drains it,
 * as a frame would. Each test therefore starts its requests, pumps the queue for a limited time
 * and then looks at the responses.
 */
#include "LoopbackHttpServer.h"

#include "platform/services/CurlWebClient.h"
#include "platform/services/ProbeReachability.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Delivers answers the way frames would, until every request is answered (bounded).
void DeliverUntilDone(MainThreadQueue& queue, const std::vector<std::shared_ptr<const WebRequest>>& requests)
{
    // The 10 s limit turns a lost answer into a failed expectation instead of a hang. Waiting in
    // slices of 50 ms lets the loop look at the clock again even when no task arrives.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    auto allDone = [&] {
        return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->IsDone(); });
    };
    while (!allDone() && std::chrono::steady_clock::now() < deadline) {
        queue.WaitForTask(50ms);
        queue.Drain();
    }
}

WebClientLimits TestLimits()
{
    WebClientLimits limits;
    // Short limits keep the failing cases quick. The expected messages depend on them: "400 ms"
    // comes from the timeout and "65536 bytes" from 64 * 1024.
    limits.timeout = 400ms;
    limits.connectTimeout = 400ms;
    limits.maxBodyBytes = 64 * 1024;
    return limits;
}

} // namespace

TEST(CurlWebClient, DeliversTextOnTheFrameThreadOnALaterFrame)
{
    LoopbackHttpServer server;
    MainThreadQueue queue;
    CurlWebClient web(queue, TestLimits());

    int calls = 0;
    std::string body;
    auto request = web.Get(server.Url("/text"), [&](const WebResponse& r) {
        ++calls;
        body = r.text;
    });
    // The callback may not run inside Get; it has to wait for the queue to be drained.
    EXPECT_EQ(calls, 0);
    DeliverUntilDone(queue, {request});

    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(request->Response().ok);
    EXPECT_EQ(request->Response().status, 200);
    EXPECT_EQ(body, "hello, world");
    EXPECT_TRUE(request->Response().error.empty());
}

TEST(CurlWebClient, ReportsEveryKindOfFailureWithAReason)
{
    LoopbackHttpServer server;
    MainThreadQueue queue;
    CurlWebClient web(queue, TestLimits());

    struct Case {
        std::string path;
        bool ok;
        long status;
        std::string errorFragment;
        std::string text;
    };
    // A status of 0 means that no status line arrived before the timeout. Oversized and binary
    // answers keep the server's 200 but fail with empty text, while a 404 keeps both its status
    // and its body. A redirect is followed to the final text, and an endless one fails with the
    // last 302. The fragment "edirect" fits either capitalisation.
    const std::vector<Case> cases = {
        {"/status/404", false, 404, "404", "not here"},
        {"/slow", false, 0, "timed out after 400 ms", ""},
        {"/big", false, 200, "larger than 65536 bytes", ""},
        {"/big-unannounced", false, 200, "larger than 65536 bytes", ""},
        {"/binary", false, 200, "not text", ""},
        {"/redirect", true, 200, "", "hello, world"},
        {"/loop", false, 302, "edirect", ""},
    };
    // All at once: the slow one must not hold up the others.
    std::vector<std::shared_ptr<const WebRequest>> requests;
    for (const auto& c : cases)
        requests.push_back(web.Get(server.Url(c.path)));
    DeliverUntilDone(queue, requests);

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        const auto& r = requests[i]->Response();
        ASSERT_TRUE(requests[i]->IsDone());
        EXPECT_EQ(r.ok, cases[i].ok);
        EXPECT_EQ(r.status, cases[i].status);
        // An empty fragment is found in any string, so the /redirect row rests on ok, status and
        // text.
        EXPECT_NE(r.error.find(cases[i].errorFragment), std::string::npos) << r.error;
        EXPECT_EQ(r.text, cases[i].text);
    }
}

TEST(CurlWebClient, RefusesOtherSchemesWithoutTouchingThem)
{
    MainThreadQueue queue;
    CurlWebClient web(queue, TestLimits());
    // libcurl can itself read file: addresses, so the client has to restrict the schemes. The
    // empty text shows that nothing of the file was delivered. Refused requests still finish and
    // are waited for like others.
    auto file = web.Get("file:///etc/hostname");
    auto ftp = web.Get("ftp://127.0.0.1:1/x");
    DeliverUntilDone(queue, {file, ftp});
    EXPECT_FALSE(file->Response().ok);
    EXPECT_TRUE(file->Response().text.empty());
    EXPECT_FALSE(ftp->Response().ok);
}

TEST(CurlWebClient, DropsAnswersWhenDestroyedFirst)
{
    LoopbackHttpServer server;
    MainThreadQueue queue;
    bool called = false;
    {
        CurlWebClient web(queue, TestLimits());
        web.Get(server.Url("/slow"), [&](const WebResponse&) { called = true; });
        web.Get(server.Url("/text"), [&](const WebResponse&) { called = true; });
        queue.WaitForTask(2s); // the fast answer is in the queue, the slow one still running
    }
    // The queue outlives the client, so an answer queued earlier may still be run here. It must
    // not reach the callback once the client is gone.
    queue.Drain();
    EXPECT_FALSE(called);
}

// libcurl is opened with the first request; without it every request fails saying so, those
// made while it was being looked for and those made after.
TEST(CurlWebClient, AnswersEveryRequestWithTheReasonWhenTheLibraryIsMissing)
{
    MainThreadQueue queue;
    {
        CurlWebClient idle(queue, TestLimits(), "libquor-no-such-curl.so"); // never asked: nothing to load
    }
    CurlWebClient web(queue, TestLimits(), "libquor-no-such-curl.so");
    auto first = web.Get("http://127.0.0.1:1/a");
    auto second = web.Get("http://127.0.0.1:1/b");
    DeliverUntilDone(queue, {first, second});
    auto later = web.Get("http://127.0.0.1:1/c");
    DeliverUntilDone(queue, {later});
    for (const auto& request : {first, second, later}) {
        ASSERT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Response().ok);
        EXPECT_NE(request->Response().error.find("cannot load libquor-no-such-curl.so"), std::string::npos)
            << request->Response().error;
    }
}

TEST(ProbeReachability, AnswersFromTheLastProbe)
{
    MainThreadQueue queue;
    CurlWebClient web(queue, TestLimits());
    int closedPort = 0;
    {
        LoopbackHttpServer server;
        ProbeReachability up(web, server.Url("/status/404")); // any answer means reachable
        up.Probe();
        // Ends when the probe has answered, or when 5 s pass without a task, so a lost answer
        // cannot hang the test.
        while (up.Probing() && queue.WaitForTask(5s))
            queue.Drain();
        EXPECT_TRUE(up.IsInternetReachable());
        // The port is noted while the server still exists. Once the scope ends the server is gone,
        // and the second probe goes to a port where it no longer answers.
        closedPort = server.Port();
    }
    ProbeReachability down(web, "http://127.0.0.1:" + std::to_string(closedPort) + "/");
    EXPECT_TRUE(down.IsInternetReachable()) << "no probe has answered yet";
    down.Probe();
    while (down.Probing() && queue.WaitForTask(5s))
        queue.Drain();
    EXPECT_FALSE(down.IsInternetReachable());
}
