// The HTTP side of the service: listens on one address (plain HTTP/1.1, or
// TLS when a certificate and key are given), routes POST /Client/<Call> to the
// ClientApi with the body, X-Authorization and the client's address, answers
// serves the built browser game's files at every other GET when a folder is
// given (WebFiles), answers everything else in the public error shape, enforces the body size and the
// slow-client timeouts, and writes one JSON log line per request (call,
// status, duration, account hash; never a ticket, token or custom id).
// Requests run on a pool of worker threads; Stop() stops accepting, lets the
// requests in flight finish, and returns when every worker is done.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/Result.h"
#include "server/ClientApi.h"
#include "server/WebFiles.h"

namespace httplib {
class Server;
}

namespace vd::server {

struct HttpServiceOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port
    std::string tlsCert;
    std::string tlsKey;
    // The built browser game to serve at "/" beside the API; none when empty.
    std::string webDir;
    // Receives each request's log line; none when empty.
    std::function<void(const std::string&)> logLine;
};

class HttpService {
public:
    HttpService(ClientApi& api, HttpServiceOptions options);
    ~HttpService();

    // Binds and starts serving on a thread of its own; returns an error text on failure.
    vd::Status Start();
    // The port actually bound (after Start).
    int Port() const { return port_; }
    void Stop();

private:
    void Install();
    void InstallWebFiles();

    ClientApi& api_;
    HttpServiceOptions options_;
    std::optional<WebFiles> web_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    int listenSocket_ = -1;
};

}  // namespace vd::server
