#include "platform/HttpClient.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/GameHost.h"
#include "platform/HttpLimits.h"
#include "platform/JsonText.h"
#include "platform/Tweens.h"

namespace vd {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;

// One request from the moment it is posted until its completion has run.
struct Pending {
    std::string baseUrl, path, body;
    HttpClient::Headers headers;
    HttpClient::Done done;
    const GameHost* host = nullptr;  // the host whose frame loop delivers it (null: Pump only)
    SteadyClock::time_point deadline;
    double connectSeconds = 5, requestSeconds = 10;
    bool finished = false;                 // the worker has filled `response` (guarded by the state's mutex)
    std::weak_ptr<Tween> chain;            // the delayed call of its host that delivers it (gone with the host)
    asio::io_context* exchange = nullptr;  // while a worker speaks for it: stopped when the deadline passes
    HttpResponse response;
};

// Everything the workers share with the main thread. The workers hold it by shared
// pointer, so a worker still waiting on a slow server at exit touches nothing freed.
struct State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<Pending>> queue;      // not yet taken by a worker
    std::vector<std::shared_ptr<Pending>> inFlight;  // posted, completion not yet run
    int idleWorkers = 0;
    int workers = 0;
    double connectSeconds = 5, requestSeconds = 10;
};

constexpr int kMaxWorkers = 4;

std::shared_ptr<State>& Shared() {
    static auto state = std::make_shared<State>();
    return state;
}

std::chrono::microseconds Micros(double seconds) {
    return std::chrono::microseconds(static_cast<long long>(seconds * 1e6));
}

std::string Where(const HttpLimits::Address& a) { return a.host + ":" + std::to_string(a.port); }

// How far an exchange got, so that its failure can be named.
enum class Stage { Resolve, Connect, Handshake, Write, Read };

// One exchange on its own event loop, which the worker runs until the exchange ends or its
// deadline passes. The answer's status line and headers are read by Beast's parser with a limit
// on their size (a back-end sending header lines for ever is cut off after a few KiB, not after
// the memory is gone), its body with the answer limit (an announced length past it is refused
// before a byte of the body is read, a body that grows past it is cut off), and every step with
// the request's deadline (however slowly the server drips its bytes).
template <class Stream>
class Exchange {
public:
    Exchange(Stream& stream, beast::tcp_stream& tcp, http::request<http::string_body>& request,
             SteadyClock::time_point deadline)
        : stream_(stream), tcp_(tcp), request_(request), deadline_(deadline) {
        parser_.header_limit(static_cast<std::uint32_t>(HttpLimits::MaxHeaderBytes()));
        parser_.body_limit(HttpLimits::MaxAnswerBytes());
    }
    // Writes the request, then reads the answer; `done` gets the first error (none when whole).
    void Run(std::function<void(beast::error_code, Stage)> done) {
        done_ = std::move(done);
        tcp_.expires_at(deadline_);
        http::async_write(stream_, request_, [this](beast::error_code ec, size_t) {
            if (ec) return done_(ec, Stage::Write);
            tcp_.expires_at(deadline_);
            // The headers first: the read of the whole answer alone lets an announced length past
            // the limit through (the parser's refusal at the header is lost there), and reads on.
            http::async_read_header(stream_, buffer_, parser_, [this](beast::error_code e, size_t) {
                if (e) return done_(e, Stage::Read);
                http::async_read(stream_, buffer_, parser_,
                                 [this](beast::error_code b, size_t) { done_(b, Stage::Read); });
            });
        });
    }
    http::response_parser<http::string_body>& Parser() { return parser_; }

private:
    Stream& stream_;
    beast::tcp_stream& tcp_;
    http::request<http::string_body>& request_;
    SteadyClock::time_point deadline_;
    beast::flat_buffer buffer_;
    http::response_parser<http::string_body> parser_;
    std::function<void(beast::error_code, Stage)> done_;
};

// Checks the server's certificate against the host name (or the IP address) asked for.
bool ExpectHost(SSL* ssl, const std::string& host) {
    beast::error_code ec;
    asio::ip::make_address(host, ec);
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
    if (!ec) return X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1;
    // The name is also sent for the server to pick its certificate by.
    return SSL_set1_host(ssl, host.c_str()) == 1 && SSL_set_tlsext_host_name(ssl, host.c_str()) == 1;
}

// The exchange itself, on a worker thread.
HttpResponse Perform(State& state, Pending& p) {
    HttpResponse r;
    const HttpLimits::Address address = HttpLimits::Parse(p.baseUrl);
    if (!address.error.empty()) {
        r.failure = HttpFailure::BadAddress;
        r.error = address.error;
        return r;
    }
    for (const auto& [k, v] : p.headers)
        if (std::string why = HttpLimits::HeaderProblem(k, v); !why.empty()) {
            r.failure = HttpFailure::BadHeader;
            r.error = why + "; nothing was sent";
            return r;
        }
    const std::string where = Where(address);
    http::request<http::string_body> request{http::verb::post, address.prefix + p.path, 11};
    const std::string hostName = address.host.find(':') != std::string::npos ? "[" + address.host + "]" : address.host;
    request.set(http::field::host, hostName + ":" + std::to_string(address.port));
    request.set(http::field::user_agent, "valdrune");
    request.set(http::field::content_type, "application/json");
    request.set(http::field::connection, "close");
    for (const auto& [k, v] : p.headers) request.set(k, v);
    request.body() = p.body;
    request.prepare_payload();

    asio::io_context io;
    {
        std::lock_guard lock(state.mutex);
        p.exchange = &io;
    }
    const SteadyClock::time_point connectBy = std::min(p.deadline, SteadyClock::now() + Micros(p.connectSeconds));
    beast::error_code failure;
    Stage stage = Stage::Resolve;
    bool ended = false;
    auto end = [&](beast::error_code ec, Stage at) {
        failure = ec;
        stage = at;
        ended = true;
    };
    tcp::resolver resolver(io);
    asio::ssl::context tls(asio::ssl::context::tls_client);
    std::optional<beast::ssl_stream<beast::tcp_stream>> secure;
    std::optional<beast::tcp_stream> plain;
    beast::tcp_stream* tcp = nullptr;
    if (address.tls) {
        tls.set_default_verify_paths();
        if (const std::string ca = HttpLimits::TrustedCaFile(); !ca.empty()) {
            beast::error_code ec;
            tls.load_verify_file(ca, ec);
        }
        tls.set_verify_mode(asio::ssl::verify_peer);
        secure.emplace(io, tls);
        tcp = &beast::get_lowest_layer(*secure);
        if (!ExpectHost(secure->native_handle(), address.host)) end(asio::error::invalid_argument, Stage::Handshake);
    } else {
        plain.emplace(io);
        tcp = &*plain;
    }
    std::optional<Exchange<beast::ssl_stream<beast::tcp_stream>>> overTls;
    std::optional<Exchange<beast::tcp_stream>> overTcp;
    auto exchange = [&] {
        if (secure) {
            overTls.emplace(*secure, *tcp, request, p.deadline);
            overTls->Run(end);
        } else {
            overTcp.emplace(*plain, *tcp, request, p.deadline);
            overTcp->Run(end);
        }
    };
    if (!ended)
        resolver.async_resolve(address.host, std::to_string(address.port),
                               [&](beast::error_code ec, const tcp::resolver::results_type& found) {
                                   if (ec) return end(ec, Stage::Resolve);
                                   tcp->expires_at(connectBy);
                                   tcp->async_connect(found, [&](beast::error_code e, const tcp::endpoint&) {
                                       if (e) return end(e, Stage::Connect);
                                       if (!secure) return exchange();
                                       tcp->expires_at(p.deadline);
                                       secure->async_handshake(asio::ssl::stream_base::client,
                                                               [&](beast::error_code h) {
                                                                   if (h) return end(h, Stage::Handshake);
                                                                   exchange();
                                                               });
                                   });
                               });
    io.run_until(p.deadline + std::chrono::milliseconds(50));

    if (!ended) {
        // Stopped (or past the deadline): the socket is closed and the handlers still queued run
        // down here, while everything they reach is alive.
        beast::error_code ignored;
        tcp->socket().close(ignored);
        io.restart();
        io.poll();
        ended = false;
    }
    {
        std::lock_guard lock(state.mutex);
        p.exchange = nullptr;
    }
    if (!ended) {
        failure = beast::error::timeout;
        stage = Stage::Read;
    }
    if (!failure) {
        http::response<http::string_body> answer = (overTls ? overTls->Parser() : overTcp->Parser()).release();
        r.status = static_cast<int>(answer.result_int());
        r.body = std::move(answer.body());
        if (auto json = JsonText::Parse(r.body)) r.json = std::move(*json);
        return r;
    }
    if (failure == http::error::body_limit) {
        r.failure = HttpFailure::TooLarge;
        r.error = HttpLimits::TooLarge(HttpLimits::MaxAnswerBytes()) + " (" + where + ")";
    } else if (failure == http::error::header_limit || failure == http::error::buffer_overflow) {
        r.failure = HttpFailure::TooLarge;
        r.error = HttpLimits::HeadersTooLarge(HttpLimits::MaxHeaderBytes()) + " (" + where + ")";
    } else if (failure == beast::error::timeout || failure == asio::error::operation_aborted) {
        r.failure = HttpFailure::Timeout;
        r.error = stage == Stage::Connect ? "no connection to " + where + " within the connect timeout"
                                          : "no whole answer from " + where;
    } else if (stage == Stage::Handshake) {
        r.failure = HttpFailure::Insecure;
        r.error = "the server's certificate was not accepted (" + where + ")";
    } else if (stage == Stage::Resolve || stage == Stage::Connect) {
        r.failure = HttpFailure::Unreachable;
        r.error = failure.message() + " (" + where + ")";
    } else {
        r.failure = HttpFailure::Unreachable;
        r.error = "the connection ended before the answer was whole: " + failure.message() + " (" + where + ")";
    }
    return r;
}

void WorkerLoop(std::shared_ptr<State> state) {
    for (;;) {
        std::shared_ptr<Pending> job;
        {
            std::unique_lock lock(state->mutex);
            ++state->idleWorkers;
            state->wake.wait(lock, [&] { return !state->queue.empty(); });
            --state->idleWorkers;
            job = state->queue.front();
            state->queue.pop_front();
        }
        HttpResponse response = Perform(*state, *job);
        std::lock_guard lock(state->mutex);
        job->response = std::move(response);
        job->finished = true;
    }
}

// The completion of `p` once it is due (answered, or past its deadline), taken out of the
// in-flight list; null while it is not due. Called with the state's mutex held.
std::shared_ptr<Pending> TakeIfDue(State& state, const std::shared_ptr<Pending>& p, SteadyClock::time_point now) {
    if (!p->finished && now < p->deadline) return nullptr;
    std::erase(state.inFlight, p);
    if (p->finished) return p;
    // The worker may still be reading: its socket is shut, and its late answer is dropped with the record.
    std::erase(state.queue, p);
    if (p->exchange) p->exchange->stop();
    auto late = std::make_shared<Pending>();
    late->done = p->done;
    late->response.failure = HttpFailure::Timeout;
    late->response.error =
        "no whole answer within " + std::to_string(static_cast<int>(p->requestSeconds)) + " s (" + p->baseUrl + ")";
    return late;
}

// Requests of a host that is gone are never delivered: nobody is left to hear them, and their
// delayed calls went with the host's tweens.
void DropOrphans(State& state) {
    std::erase_if(state.inFlight, [](const std::shared_ptr<Pending>& p) { return p->host && p->chain.expired(); });
}

// Each request made under a host is delivered by its own delayed call on that host, re-armed
// every frame until it is due. When the host goes, its tweens go with it, and the request is
// never delivered into a later host.
void ArmDelivery(const std::shared_ptr<State>& state, const std::weak_ptr<Pending>& watched) {
    TweenPtr tween = Tweens::DelayedCall(
        0,
        [state, watched] {
            auto p = watched.lock();
            if (!p) return;
            std::shared_ptr<Pending> due;
            {
                std::lock_guard lock(state->mutex);
                due = TakeIfDue(*state, p, SteadyClock::now());
            }
            if (!due) return ArmDelivery(state, watched);
            if (due->done) due->done(due->response);
        },
        true);
    if (auto p = watched.lock()) {
        std::lock_guard lock(state->mutex);
        p->chain = tween;
    }
}

}  // namespace

void HttpClient::Post(const std::string& baseUrl, const std::string& path, const std::string& body,
                      const Headers& headers, Done done) {
    auto state = Shared();
    auto p = std::make_shared<Pending>();
    p->baseUrl = baseUrl;
    p->path = path;
    p->body = body;
    p->headers = headers;
    p->done = std::move(done);
    p->host = GameHost::HasCurrent() ? &GameHost::Current() : nullptr;
    {
        std::lock_guard lock(state->mutex);
        p->connectSeconds = state->connectSeconds;
        p->requestSeconds = state->requestSeconds;
        p->deadline = SteadyClock::now() + Micros(p->requestSeconds);
        DropOrphans(*state);
        state->inFlight.push_back(p);
        state->queue.push_back(p);
        if (state->idleWorkers == 0 && state->workers < kMaxWorkers) {
            ++state->workers;
            std::thread(WorkerLoop, state).detach();
        }
    }
    state->wake.notify_one();
    if (p->host) ArmDelivery(state, p);
}

void HttpClient::Pump() {
    auto state = Shared();
    std::vector<std::shared_ptr<Pending>> due;
    {
        std::lock_guard lock(state->mutex);
        const auto now = SteadyClock::now();
        DropOrphans(*state);
        // Requests made with no host running; those of a host are delivered by its frames.
        std::vector<std::shared_ptr<Pending>> mine;
        for (const auto& p : state->inFlight)
            if (!p->host) mine.push_back(p);
        for (const auto& p : mine)
            if (auto d = TakeIfDue(*state, p, now)) due.push_back(d);
    }
    for (auto& p : due)
        if (p->done) p->done(p->response);
}

int HttpClient::InFlight() {
    auto state = Shared();
    std::lock_guard lock(state->mutex);
    DropOrphans(*state);
    return static_cast<int>(state->inFlight.size());
}

void HttpClient::SetTimeouts(double connectSeconds, double requestSeconds) {
    auto state = Shared();
    std::lock_guard lock(state->mutex);
    state->connectSeconds = connectSeconds;
    state->requestSeconds = requestSeconds;
}

double HttpClient::ConnectTimeout() {
    auto state = Shared();
    std::lock_guard lock(state->mutex);
    return state->connectSeconds;
}

double HttpClient::RequestTimeout() {
    auto state = Shared();
    std::lock_guard lock(state->mutex);
    return state->requestSeconds;
}

}  // namespace vd
