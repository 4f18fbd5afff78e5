#include "platform/HttpClient.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/GameHost.h"
#include "platform/HttpLimits.h"
#include "platform/JsonText.h"
#include "platform/Tweens.h"

namespace vd {
namespace {

using SteadyClock = std::chrono::steady_clock;

// One request from the moment it is posted until its completion has run.
struct Pending {
    std::string baseUrl, path, body;
    HttpClient::Headers headers;
    HttpClient::Done done;
    const GameHost* host = nullptr;  // the host whose frame loop delivers it (null: Pump only)
    SteadyClock::time_point deadline;
    double connectSeconds = 5, requestSeconds = 10;
    bool finished = false;              // the worker has filled `response` (guarded by the state's mutex)
    std::weak_ptr<Tween> chain;         // the delayed call of its host that delivers it (gone with the host)
    httplib::Client* client = nullptr;  // while a worker speaks for it: stopped when the deadline passes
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

// The exchange itself, on a worker thread. Every answer is held to the size limit (an announced
// length past it is refused before its body is read, a body that grows past it is cut off) and to
// the request's deadline (the read stops there, however slowly the server drips its bytes).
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
    const std::string scheme = address.tls ? "https://" : "http://";
    const std::string host = address.host.find(':') != std::string::npos ? "[" + address.host + "]" : address.host;
    httplib::Client client(scheme + host + ":" + std::to_string(address.port));
    if (!client.is_valid()) {
        r.failure = HttpFailure::BadAddress;
        r.error = "'" + p.baseUrl + "' cannot be used";
        return r;
    }
    client.set_connection_timeout(Micros(p.connectSeconds));
    client.set_read_timeout(Micros(p.requestSeconds));
    client.set_write_timeout(Micros(p.requestSeconds));
    client.set_keep_alive(false);
    client.set_follow_location(false);
    if (address.tls) {
        client.enable_server_certificate_verification(true);
        if (const std::string ca = HttpLimits::TrustedCaFile(); !ca.empty()) client.set_ca_cert_path(ca.c_str());
    }
    {
        std::lock_guard lock(state.mutex);
        p.client = &client;
    }
    HttpLimits::Budget budget;
    bool tooLarge = false, late = false;
    std::string body;
    httplib::Request req;
    req.method = "POST";
    req.path = address.prefix + p.path;
    for (const auto& [k, v] : p.headers) req.headers.emplace(k, v);
    req.headers.emplace("Content-Type", "application/json");
    req.body = p.body;
    req.response_handler = [&](const httplib::Response& head) {
        const std::string length = head.get_header_value("Content-Length");
        if (!length.empty()) {
            bool digits = length.size() <= 19;
            for (char c : length) digits = digits && c >= '0' && c <= '9';
            tooLarge = !digits || !budget.Admits(std::stoull(length));
        }
        return !tooLarge;
    };
    req.content_receiver = [&](const char* data, size_t size, uint64_t, uint64_t) {
        if (SteadyClock::now() > p.deadline) late = true;
        else if (!budget.Take(size)) tooLarge = true;
        else body.append(data, size);
        return !late && !tooLarge;
    };
    auto result = client.send(req);
    {
        std::lock_guard lock(state.mutex);
        p.client = nullptr;
    }
    const std::string where = Where(address);
    if (tooLarge) {
        r.failure = HttpFailure::TooLarge;
        r.error = HttpLimits::TooLarge(budget.limit()) + " (" + where + ")";
        return r;
    }
    if (late || !result) {
        const httplib::Error e = late ? httplib::Error::Read : result.error();
        if (e == httplib::Error::SSLServerVerification || e == httplib::Error::SSLConnection ||
            e == httplib::Error::SSLLoadingCerts) {
            r.failure = HttpFailure::Insecure;
            r.error = "the server's certificate was not accepted (" + where + ")";
            return r;
        }
        r.failure = e == httplib::Error::ConnectionTimeout || e == httplib::Error::Read || e == httplib::Error::Canceled
                        ? HttpFailure::Timeout
                        : HttpFailure::Unreachable;
        if (r.failure == HttpFailure::Timeout) r.error = "no whole answer from " + where;
        else r.error = httplib::to_string(e) + " (" + where + ")";
        return r;
    }
    r.status = result->status;
    r.body = std::move(body);
    if (auto json = JsonText::Parse(r.body)) r.json = std::move(*json);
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
    if (p->client) p->client->stop();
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
