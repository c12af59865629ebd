#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 and an ephemeral port, for the web client's tests. It
// answers a fixed set of paths:
//   /text            200, "hello, world"
//   /status/404      404, "not here"
//   /slow            answers only after the test is over (for timeouts)
//   /big             200 with a 2 MiB body and its length announced
//   /big-unannounced 200 with a 2 MiB body and no length (the client must cut it off itself)
//   /binary          200 with PNG-like bytes, NUL included
//   /redirect        302 to /text
//   /loop            302 to itself
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();

    int Port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int RequestCount() const { return requests_; }

private:
    void Accept();
    void Serve(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::condition_variable stop_;
    std::thread acceptor_;
    std::vector<std::thread> connections_;
};
