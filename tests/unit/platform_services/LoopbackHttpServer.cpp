/*
 * Serves canned HTTP responses to the web client's tests over real sockets. The constructor opens
 * a listening socket and starts one thread that accepts clients; each client then gets a thread of
 * its own, which reads the request head, picks a response by path and closes the connection. The
 * destructor sets the shared stop flag, wakes waiting handlers and joins every thread before it
 * closes the listener, so a test can end in the middle of a request.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

void SendAll(int fd, const std::string& data)
{
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. Without MSG_NOSIGNAL, writing to a
        // closed connection would raise SIGPIPE and end the test process.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return; // the client hung up, which is what a capped client does
        sent += static_cast<std::size_t>(n);
    }
}

// Builds a whole response. Without a length, the client learns where the body ends only from the
// connection closing. extraHeaders goes in as it is, so every header in it must end with "\r\n".
std::string Response(int status, const std::string& reason, const std::string& body, bool announceLength = true,
                     const std::string& extraHeaders = "")
{
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nConnection: close\r\n" + extraHeaders;
    if (announceLength)
        head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return head + "\r\n" + body;
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below, so parallel
    // test runs do not collide.
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0)
        throw std::runtime_error("cannot listen on the loopback address");
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, when the socket is listening and the port is known.
    acceptor_ = std::thread([this] { Accept(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    {
        // The flag is atomic, but it is set under the mutex so that a handler in wait_for cannot
        // test it, miss the notification and then sleep for the full time.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    // Only the acceptor adds to connections_, so once it has been joined the list can be walked
    // without a lock.
    acceptor_.join();
    for (auto& t : connections_)
        t.join();
    ::close(listener_);
}

void LoopbackHttpServer::Accept()
{
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // The 20 ms limit makes the loop look at stopping_ regularly; a blocking accept would hold
        // up the destructor.
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client >= 0)
            connections_.emplace_back([this, client] { Serve(client); });
    }
}

void LoopbackHttpServer::Serve(int client)
{
    std::string request;
    char buffer[4096];
    // The whole text is searched after each read, as the blank line that ends the head may be
    // split between two reads.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0)
            break;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    ++requests_;
    // For "GET /text HTTP/1.1" start is 4 and the next space is at 9, which gives "/text". With an
    // empty request, npos + 1 wraps to 0 and the path is empty, which ends in the 404 below.
    const auto start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);

    const std::string big(2 * 1024 * 1024, 'a');
    if (path == "/text") {
        SendAll(client, Response(200, "OK", "hello, world", true, "Content-Type: text/plain\r\n"));
    } else if (path == "/status/404") {
        SendAll(client, Response(404, "Not Found", "not here"));
    } else if (path == "/slow") {
        std::unique_lock lock(mutex_);
        // Sends nothing: the connection is closed after ten seconds or when the server stops,
        // whichever comes first.
        stop_.wait_for(lock, std::chrono::seconds(10), [this] { return stopping_.load(); });
    } else if (path == "/big") {
        SendAll(client, Response(200, "OK", big));
    } else if (path == "/big-unannounced") {
        SendAll(client, Response(200, "OK", big, false));
    } else if (path == "/binary") {
        // The length is given because the bytes contain NULs; without it the string would stop
        // after the first 8 of 16.
        SendAll(client, Response(200, "OK", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), true,
                                 "Content-Type: image/png\r\n"));
    } else if (path == "/redirect") {
        SendAll(client, Response(302, "Found", "", true, "Location: /text\r\n"));
    } else if (path == "/loop") {
        SendAll(client, Response(302, "Found", "", true, "Location: /loop\r\n"));
    } else {
        SendAll(client, Response(404, "Not Found", ""));
    }
    ::shutdown(client, SHUT_WR);
    ::close(client);
}
