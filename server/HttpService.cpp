#include "server/HttpService.h"

#include <httplib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "server/ApiError.h"

namespace vd::server {

HttpService::HttpService(ClientApi& api, HttpServiceOptions options)
    : api_(api), options_(std::move(options)) {}

HttpService::~HttpService() { Stop(); }

void HttpService::Install() {
    const ServerConfig& config = api_.Config();
    httplib::Server& s = *server_;
    const int threads = config.threads;
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    s.set_payload_max_length(config.maxBodyBytes);
    s.set_read_timeout(config.readTimeoutSeconds, 0);
    s.set_write_timeout(config.writeTimeoutSeconds, 0);
    s.set_keep_alive_timeout(config.keepAliveSeconds);
    s.set_keep_alive_max_count(10000);
    // Headers and body go out in separate writes; without this, delayed ACKs add 40 ms to each answer.
    s.set_tcp_nodelay(true);
    // SO_REUSEADDR only: the library's default SO_REUSEPORT would let a second server bind
    // the same port silently and take part of the connections.
    s.set_socket_options([this](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenSocket_ = sock;
    });

    s.Post(R"(/Client/([A-Za-z0-9]{1,64}))", [this](const httplib::Request& req, httplib::Response& res) {
        const auto started = std::chrono::steady_clock::now();
        const std::string call = req.matches[1];
        ClientApi::Reply reply =
            api_.Handle(call, req.body, req.get_header_value("X-Authorization"), req.remote_addr);
        res.status = reply.status;
        res.set_content(reply.body.dump(), "application/json");
        if (options_.logLine) {
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            nlohmann::json line = {{"time", FormatUtcTime(api_.Now())},
                                   {"call", call},
                                   {"status", reply.status},
                                   {"ms", std::round(ms * 1000) / 1000}};
            if (!reply.accountHash.empty()) line["account"] = reply.accountHash;
            if (!reply.storageError.empty()) line["storage_error"] = reply.storageError;
            options_.logLine(line.dump());
        }
    });
    if (web_) InstallWebFiles();
    // Any other refusal (unknown path, wrong method, oversized body) in the public shape.
    s.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty()) return;
        ApiErrorKind kind = ApiErrorKind::UnknownCall;
        std::string message = "no such address; calls are POST /Client/<Call>";
        if (res.status == 413) {
            kind = ApiErrorKind::BodyTooLarge;
            message =
                "the request body is larger than " + std::to_string(api_.Config().maxBodyBytes) + " bytes";
        } else if (res.status == 400) {
            kind = ApiErrorKind::InvalidParams;
            message = "the request could not be read";
        } else if (res.status >= 500) {
            kind = ApiErrorKind::InternalError;
            message = "the server failed to answer";
        }
        nlohmann::json body = ApiError(kind, message).Body();
        body["code"] = res.status;
        body["status"] = StatusText(res.status);
        res.set_content(body.dump(), "application/json");
        if (options_.logLine)
            options_.logLine(nlohmann::json{
                {"time", FormatUtcTime(api_.Now())}, {"path", req.path.substr(0, 80)}, {"status", res.status}}
                                 .dump());
    });
}

// Every GET outside /Client/ goes to the game's files; WebFiles decides the answer.
void HttpService::InstallWebFiles() {
    server_->Get(R"(/(?!Client/).*)", [this](const httplib::Request& req, httplib::Response& res) {
        const auto started = std::chrono::steady_clock::now();
        WebReply reply = web_->Serve({req.method, req.target, req.get_header_value("Accept-Encoding"),
                                      req.get_header_value("If-None-Match")});
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            if (name != "Content-Type") res.set_header(name, value);
        if (!reply.file.empty()) {
            std::shared_ptr<std::FILE> file(std::fopen(reply.file.c_str(), "rb"), [](std::FILE* f) {
                if (f) std::fclose(f);
            });
            if (!file) {
                res.status = 500;
                res.set_content("the file could not be read\n", "text/plain; charset=utf-8");
            } else {
                res.set_content_provider(
                    reply.fileSize, reply.Header("Content-Type"),
                    [file](size_t offset, size_t length, httplib::DataSink& sink) {
                        char chunk[64 * 1024];
                        if (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0) return false;
                        const size_t got = std::fread(chunk, 1, std::min(length, sizeof chunk), file.get());
                        return got > 0 && sink.write(chunk, got);
                    });
            }
        } else if (!reply.body.empty()) {
            res.set_content(reply.body, reply.Header("Content-Type"));
        }
        if (options_.logLine) {
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            options_.logLine(nlohmann::json{
                {"time", FormatUtcTime(api_.Now())},
                {"path", req.path.substr(0, 80)},
                {"status", res.status},
                {"ms", std::round(ms * 1000) /
                           1000}}.dump());
        }
    });
}

vd::Status HttpService::Start() {
    if (server_) return vd::Fail("the service is already running");
    if (!options_.webDir.empty()) {
        vd::Result<WebFiles> web = WebFiles::Open(options_.webDir);
        if (!web) return vd::Fail(web.error());
        web_ = std::move(*web);
    }
    if (!options_.tlsCert.empty() || !options_.tlsKey.empty()) {
        if (options_.tlsCert.empty() || options_.tlsKey.empty())
            return vd::Fail("TLS needs both --tls-cert and --tls-key");
        auto tls = std::make_unique<httplib::SSLServer>(options_.tlsCert.c_str(), options_.tlsKey.c_str());
        if (!tls->is_valid())
            return vd::Fail("cannot use the TLS certificate '" + options_.tlsCert + "' with the key '" +
                            options_.tlsKey + "'");
        server_ = std::move(tls);
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    Install();
    if (options_.port == 0) {
        port_ = server_->bind_to_any_port(options_.host);
        if (port_ <= 0) {
            server_.reset();
            return vd::Fail("cannot listen on " + options_.host);
        }
    } else {
        if (!server_->bind_to_port(options_.host, options_.port)) {
            server_.reset();
            return vd::Fail("cannot listen on " + options_.host + ":" + std::to_string(options_.port) +
                            " (in use, or not an address of this machine)");
        }
        port_ = options_.port;
    }
    // The library listens with a backlog of 5, which drops connections arriving in a burst
    // (the clients then wait seconds for a retransmit); listening again widens the queue.
    if (listenSocket_ >= 0) ::listen(listenSocket_, 4096);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop asked before the listening loop has begun would be missed and the loop would
    // then run for ever, so Start returns only once the server takes connections.
    for (int i = 0; i < 2000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return vd::Ok();
}

void HttpService::Stop() {
    if (!server_) return;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

}  // namespace vd::server
