// The HTTP side of the service: listens on one address (plain HTTP/1.1, or TLS
// when a certificate and key are given) and hands every request to one
// handler, which routes it (see ServiceRoutes).
//
// It is event-driven: a few I/O threads carry every connection, so thousands
// of keep-alive connections cost memory, not threads. The handler may block
// (the stores' calls do), so it never runs on an I/O thread: each request goes
// to a pool of worker threads and its answer is written back by the I/O side.
// A slow or idle client therefore holds up no one else, and its connection is
// closed when it misses a deadline: the TLS handshake and the request headers
// within the read time-out, the body within another, the answer within the
// write time-out, and the next request of a keep-alive connection within the
// keep-alive time.
//
// Nothing that comes from outside can stop it: a handler's exception becomes a
// 500 in the public error shape, a malformed request a 400, a body over the
// limit a 413, and the log line escapes the path it names. Each request writes
// one JSON log line (time, status, duration and what the handler adds; never a
// ticket, token or custom id). Stop() stops accepting, closes idle
// connections, lets the requests in flight finish and answers them, and
// returns when every thread is done.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "server/HttpExchange.h"

namespace vd::server {

struct HttpServiceOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port
    std::string tlsCert;
    std::string tlsKey;
    // The built browser game to serve at "/" beside the API; none when empty (see ServiceRoutes).
    std::string webDir;
    // Networks ("10.0.0.0/8") whose X-Forwarded-For names the client.
    std::vector<std::string> trustedProxies;
    // Receives each request's log line; none when empty.
    std::function<void(const std::string&)> logLine;
};

struct HttpLimits {
    size_t maxBodyBytes = 64 * 1024;
    int readTimeoutSeconds = 5;
    int writeTimeoutSeconds = 5;
    int keepAliveSeconds = 5;
    int workerThreads = 16;
    int ioThreads = 0;  // 0: a few, from the machine's cores
};

class HttpService {
public:
    // `clockMs` stamps the log lines (server time in Unix milliseconds).
    HttpService(HttpLimits limits, HttpHandler handler, HttpServiceOptions options,
                std::function<int64_t()> clockMs);
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // Binds and starts serving; returns an error text on failure.
    vd::Status Start();
    // The port actually bound (after Start).
    int Port() const;
    void Stop();

    // The listener's state, known only to HttpService.cpp (its connections refer to it).
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace vd::server
