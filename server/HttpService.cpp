#include "server/HttpService.h"

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "server/ApiError.h"
#include "server/ServerConfig.h"
#include "server/TrustedProxies.h"

namespace vd::server {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;

namespace {

// Headers are small for every client of ours; a longer block is refused with the connection.
constexpr unsigned kHeaderLimitBytes = 16 * 1024;

HttpResponse PublicError(ApiErrorKind kind, const std::string& message) {
    const ApiError error(kind, message);
    HttpResponse r;
    r.status = error.HttpStatus();
    r.body = SafeDump(error.Body());
    return r;
}

// What every connection type gives the service: a way to close it when it is idle.
class Connection {
public:
    virtual ~Connection() = default;
    // On the connection's own strand: closes it if it waits for a request that has not begun.
    virtual void PostCloseIfIdle() = 0;
    // On the connection's own strand: closes it whatever it is doing.
    virtual void PostClose() = 0;
};

}  // namespace

struct HttpService::Impl {
    HttpLimits limits;
    HttpHandler handler;
    HttpServiceOptions options;
    std::function<int64_t()> clockMs;
    TrustedProxies proxies;

    std::optional<ssl::context> tls;
    std::unique_ptr<tcp::acceptor> acceptor;  // made on `io` in Start, gone in Stop
    std::unique_ptr<net::thread_pool> workers;
    std::vector<std::thread> ioThreads;
    int port = 0;
    std::atomic<bool> stopping{false};

    // Every open connection, so that Stop can close the idle ones and wait for the rest.
    std::mutex connectionsMutex;
    std::condition_variable connectionsDone;
    std::unordered_map<Connection*, std::weak_ptr<Connection>> connections;

    // Last, so that it goes first: the handlers it still holds end their connections while
    // the registry above is alive.
    net::io_context io;
    // Keeps the I/O threads running while every connection waits for a worker's answer.
    std::optional<net::executor_work_guard<net::io_context::executor_type>> keepRunning;

    void Accept();
    void Log(const HttpResponse& response, const HttpRequest* request, double ms);
    HttpResponse Run(const HttpRequest& request);
    void Register(const std::shared_ptr<Connection>& c) {
        std::lock_guard lock(connectionsMutex);
        connections[c.get()] = c;
    }
    void Unregister(Connection* c) {
        std::lock_guard lock(connectionsMutex);
        connections.erase(c);
        if (connections.empty()) connectionsDone.notify_all();
    }
};

namespace {

// One client connection over `Stream` (a plain TCP stream or a TLS stream over one).
template <typename Stream>
class Session : public Connection, public std::enable_shared_from_this<Session<Stream>> {
public:
    Session(HttpService::Impl& service, Stream stream) : service_(service), stream_(std::move(stream)) {}
    ~Session() override { service_.Unregister(this); }

    void Begin() {
        beast::error_code ec;
        Tcp().socket().set_option(tcp::no_delay(true), ec);
        const auto peer = Tcp().socket().remote_endpoint(ec);
        peerAddress_ = ec ? std::string() : peer.address().to_string();
        if constexpr (kTls) {
            Tcp().expires_after(std::chrono::seconds(service_.limits.readTimeoutSeconds));
            stream_.async_handshake(ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code e) {
                                        if (e) return self->Tcp().close();
                                        self->ReadHeader(true);
                                    });
        } else {
            ReadHeader(true);
        }
    }

    void PostCloseIfIdle() override {
        net::post(stream_.get_executor(), [self = this->shared_from_this()] {
            if (self->waitingForRequest_ && self->buffer_.size() == 0) self->Close();
        });
    }
    void PostClose() override {
        net::post(stream_.get_executor(), [self = this->shared_from_this()] { self->Close(); });
    }

private:
    static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;

    beast::tcp_stream& Tcp() { return beast::get_lowest_layer(stream_); }

    void ReadHeader(bool first) {
        if (service_.stopping && buffer_.size() == 0) return Close();
        parser_.emplace();
        parser_->header_limit(kHeaderLimitBytes);
        parser_->body_limit(service_.limits.maxBodyBytes);
        waitingForRequest_ = true;
        // The first request's header is due within the read time-out; a later one, after the
        // answer before it, within the keep-alive time. Either is one deadline for the whole
        // header, however slowly its bytes trickle in.
        const int seconds = first ? service_.limits.readTimeoutSeconds : service_.limits.keepAliveSeconds;
        Tcp().expires_after(std::chrono::seconds(seconds));
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = this->shared_from_this()](beast::error_code ec, size_t) { self->OnHeader(ec); });
    }

    void OnHeader(beast::error_code ec) {
        waitingForRequest_ = false;
        if (ec) return OnReadError(ec);
        if (http::verb v = parser_->get().method(); v == http::verb::unknown)
            return Refuse(ApiErrorKind::InvalidParams, "the request method is not one of HTTP's");
        if (beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
            auto go = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
            Tcp().expires_after(std::chrono::seconds(service_.limits.writeTimeoutSeconds));
            http::async_write(stream_, *go,
                              [self = this->shared_from_this(), go](beast::error_code e, size_t) {
                                  if (e) return self->Close();
                                  self->ReadBody();
                              });
            return;
        }
        ReadBody();
    }

    void ReadBody() {
        Tcp().expires_after(std::chrono::seconds(service_.limits.readTimeoutSeconds));
        http::async_read(
            stream_, buffer_, *parser_,
            [self = this->shared_from_this()](beast::error_code ec, size_t) { self->OnBody(ec); });
    }

    void OnReadError(beast::error_code ec) {
        if (ec == http::error::body_limit)
            return Refuse(
                ApiErrorKind::BodyTooLarge,
                "the request body is larger than " + std::to_string(service_.limits.maxBodyBytes) + " bytes");
        if (ec == http::error::header_limit)
            return Refuse(ApiErrorKind::InvalidParams, "the request headers are longer than they may be");
        // A closed or timed-out connection has no one to answer; a garbled request is answered
        // once and the connection closed, since what follows it cannot be trusted.
        const bool garbled =
            ec.category() == beast::http::make_error_code(http::error::bad_target).category() &&
            ec != http::error::end_of_stream && ec != http::error::partial_message;
        if (garbled) return Refuse(ApiErrorKind::InvalidParams, "the request could not be read as HTTP");
        Close();
    }

    void OnBody(beast::error_code ec) {
        if (ec) return OnReadError(ec);
        auto message = parser_->release();
        auto request = std::make_shared<HttpRequest>();
        request->method = std::string(message.method_string());
        const std::string target(message.target());
        const size_t q = target.find('?');
        request->path = target.substr(0, q);
        if (q != std::string::npos) request->query = target.substr(q + 1);
        for (const auto& field : message) {
            std::string name(field.name_string());
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::string& value = request->headers[name];
            // Repeated headers join as HTTP allows (X-Forwarded-For from several proxies).
            value = value.empty() ? std::string(field.value()) : value + ", " + std::string(field.value());
        }
        request->body = std::move(message.body());
        request->peerAddress = peerAddress_;
        request->clientAddress =
            service_.proxies.ClientAddress(peerAddress_, request->Header("x-forwarded-for"));
        keepAlive_ = message.keep_alive();
        headOnly_ = message.method() == http::verb::head;
        net::post(*service_.workers, [self = this->shared_from_this(), request] {
            const auto started = std::chrono::steady_clock::now();
            auto response = std::make_shared<HttpResponse>(self->service_.Run(*request));
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            self->service_.Log(*response, request.get(), ms);
            net::post(self->stream_.get_executor(),
                      [self, response] { self->Write(*response, self->keepAlive_); });
        });
    }

    // Answers a request the service could not read, then closes the connection. The client may
    // still be sending (a body over the limit): what it sends is read and dropped for a moment,
    // since closing on unread bytes would reset the connection and lose the answer.
    void Refuse(ApiErrorKind kind, const std::string& message) {
        headOnly_ = false;
        HttpResponse r = PublicError(kind, message);
        r.log["refused"] = ErrorName(kind);
        service_.Log(r, nullptr, 0);
        linger_ = true;
        Write(r, false);
    }

    void Write(const HttpResponse& r, bool keepAlive) {
        auto answer = std::make_shared<http::response<http::string_body>>();
        answer->version(11);
        answer->result(static_cast<unsigned>(r.status));
        answer->set(http::field::content_type, r.contentType);
        for (const auto& [name, value] : r.headers) answer->insert(name, value);
        answer->keep_alive(keepAlive && !service_.stopping);
        if (headOnly_) {
            // A HEAD answer names the length of the body a GET would get, and sends none.
            if (r.status >= 200 && r.status != 204 && r.status != 304) answer->content_length(r.body.size());
        } else {
            answer->body() = r.body;
            answer->prepare_payload();
        }
        Tcp().expires_after(std::chrono::seconds(service_.limits.writeTimeoutSeconds));
        http::async_write(stream_, *answer,
                          [self = this->shared_from_this(), answer](beast::error_code ec, size_t) {
                              if (ec || !answer->keep_alive()) return self->Close();
                              self->ReadHeader(false);
                          });
    }

    void Close() {
        if (closed_) return;
        closed_ = true;
        beast::error_code ec;
        if constexpr (kTls) {
            // The TLS goodbye is polite, not owed: a client that does not take it is cut off.
            Tcp().expires_after(std::chrono::seconds(1));
            stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) {
                beast::error_code ignored;
                self->Tcp().socket().shutdown(tcp::socket::shutdown_both, ignored);
                self->Tcp().close();
            });
        } else {
            Tcp().socket().shutdown(tcp::socket::shutdown_send, ec);
            if (!linger_) return Tcp().close();
            Tcp().expires_after(std::chrono::seconds(2));
            Drain();
        }
    }

    void Drain() {
        auto scratch = std::make_shared<std::array<char, 16 * 1024>>();
        Tcp().async_read_some(net::buffer(*scratch),
                              [self = this->shared_from_this(), scratch](beast::error_code ec, size_t) {
                                  if (ec) return self->Tcp().close();
                                  self->Drain();
                              });
    }

    HttpService::Impl& service_;
    Stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::string peerAddress_;
    bool keepAlive_ = true;
    bool headOnly_ = false;
    bool waitingForRequest_ = false;
    bool closed_ = false;
    bool linger_ = false;
};

}  // namespace

HttpResponse HttpService::Impl::Run(const HttpRequest& request) {
    try {
        return handler(request);
    } catch (const std::exception& e) {
        HttpResponse r = PublicError(ApiErrorKind::InternalError, "the server failed to answer");
        r.log["handler_error"] = EscapeForLog(e.what(), 200);
        return r;
    } catch (...) {
        return PublicError(ApiErrorKind::InternalError, "the server failed to answer");
    }
}

void HttpService::Impl::Log(const HttpResponse& response, const HttpRequest* request, double ms) {
    if (!options.logLine) return;
    try {
        nlohmann::json line = response.log.is_object() ? response.log : nlohmann::json::object();
        line["time"] = FormatUtcTime(clockMs());
        line["status"] = response.status;
        if (request) line["ms"] = std::round(ms * 1000) / 1000;
        if (request && !line.contains("call")) line["path"] = EscapeForLog(request->path, 80);
        options.logLine(SafeDump(line));
    } catch (...) {
        // A log line that cannot be written is lost; the answer still goes out.
    }
}

void HttpService::Impl::Accept() {
    acceptor->async_accept(net::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
        if (ec == net::error::operation_aborted || !acceptor->is_open()) return;
        if (!ec && !stopping) {
            std::shared_ptr<Connection> c;
            if (tls) {
                auto s = std::make_shared<Session<ssl::stream<beast::tcp_stream>>>(
                    *this, ssl::stream<beast::tcp_stream>(beast::tcp_stream(std::move(socket)), *tls));
                Register(s);
                s->Begin();
            } else {
                auto s =
                    std::make_shared<Session<beast::tcp_stream>>(*this, beast::tcp_stream(std::move(socket)));
                Register(s);
                s->Begin();
            }
        } else if (ec == net::error::no_descriptors) {
            // Out of file descriptors: wait a moment instead of spinning on the error.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!stopping) Accept();
    });
}

HttpService::HttpService(HttpLimits limits, HttpHandler handler, HttpServiceOptions options,
                         std::function<int64_t()> clockMs)
    : impl_(std::make_unique<Impl>()) {
    impl_->limits = limits;
    impl_->handler = std::move(handler);
    impl_->options = std::move(options);
    impl_->clockMs = std::move(clockMs);
}

HttpService::~HttpService() { Stop(); }

int HttpService::Port() const { return impl_->port; }

vd::Status HttpService::Start() {
    Impl& s = *impl_;
    if (s.acceptor) return vd::Fail("the service is already running");
    if (s.workers) return vd::Fail("a stopped service cannot be started again");
    for (const std::string& cidr : s.options.trustedProxies)
        if (auto bad = s.proxies.Add(cidr)) return vd::Fail("--trusted-proxy: " + *bad);
    if (!s.options.tlsCert.empty() || !s.options.tlsKey.empty()) {
        if (s.options.tlsCert.empty() || s.options.tlsKey.empty())
            return vd::Fail("TLS needs both --tls-cert and --tls-key");
        try {
            s.tls.emplace(ssl::context::tls_server);
            s.tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                               ssl::context::no_sslv3 | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
            s.tls->use_certificate_chain_file(s.options.tlsCert);
            s.tls->use_private_key_file(s.options.tlsKey, ssl::context::pem);
        } catch (const std::exception& e) {
            s.tls.reset();
            return vd::Fail("cannot use the TLS certificate '" + s.options.tlsCert + "' with the key '" +
                            s.options.tlsKey + "': " + e.what());
        }
    }
    beast::error_code ec;
    const auto address =
        net::ip::make_address(s.options.host == "localhost" ? "127.0.0.1" : s.options.host, ec);
    if (ec) return vd::Fail("cannot listen on " + s.options.host + ": not an address of this machine");
    auto acceptor = std::make_unique<tcp::acceptor>(s.io);
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(s.options.port));
    acceptor->open(endpoint.protocol(), ec);
    // SO_REUSEADDR only (never SO_REUSEPORT): a second server on the same port must fail to bind.
    if (!ec) acceptor->set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) acceptor->bind(endpoint, ec);
    if (!ec) acceptor->listen(4096, ec);
    if (ec)
        return vd::Fail("cannot listen on " + s.options.host + ":" + std::to_string(s.options.port) +
                        " (in use, or not an address of this machine)");
    s.port = acceptor->local_endpoint().port();
    s.acceptor = std::move(acceptor);
    s.stopping = false;
    s.workers = std::make_unique<net::thread_pool>(static_cast<size_t>(std::max(1, s.limits.workerThreads)));
    s.keepRunning.emplace(s.io.get_executor());
    s.Accept();
    int ioThreads = s.limits.ioThreads;
    if (ioThreads <= 0)
        ioThreads = static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 4, 1u, 4u));
    for (int i = 0; i < ioThreads; ++i) s.ioThreads.emplace_back([&s] { s.io.run(); });
    return vd::Ok();
}

void HttpService::Stop() {
    Impl& s = *impl_;
    if (!s.acceptor) return;
    s.stopping = true;
    net::post(s.io, [&s] {
        beast::error_code ec;
        s.acceptor->close(ec);
    });
    // The connections are gathered under the lock and told outside it: a connection that
    // ends meanwhile takes the lock to leave the registry.
    auto each = [&s](auto f) {
        std::vector<std::shared_ptr<Connection>> open;
        {
            std::lock_guard lock(s.connectionsMutex);
            for (auto& [raw, weak] : s.connections)
                if (auto c = weak.lock()) open.push_back(std::move(c));
        }
        for (auto& c : open) f(*c);
    };
    auto waitForAll = [&s](int seconds) {
        std::unique_lock lock(s.connectionsMutex);
        return s.connectionsDone.wait_for(lock, std::chrono::seconds(seconds),
                                          [&s] { return s.connections.empty(); });
    };
    // Idle connections close now; requests in flight finish and are answered (with
    // Connection: close), then their connections close too.
    each([](Connection& c) { c.PostCloseIfIdle(); });
    if (!waitForAll(s.limits.readTimeoutSeconds + s.limits.writeTimeoutSeconds + 1)) {
        each([](Connection& c) { c.PostClose(); });
        waitForAll(3);
    }
    s.keepRunning.reset();
    s.io.stop();
    for (std::thread& t : s.ioThreads) t.join();
    s.ioThreads.clear();
    s.workers->join();
    s.acceptor.reset();
}

}  // namespace vd::server
