// The game's HTTP client in the browser: each request is the browser's own
// fetch(), so the page's origin rules, its TLS and its proxy settings apply. The
// answer arrives from the browser's event loop between two frames and is handed
// to its completion by the frame loop of the host that sent it, exactly as the
// desktop client's worker threads hand theirs over: at most once, a timeout when
// no whole answer came in time, and never into a later host.
#include <emscripten.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/GameHost.h"
#include "platform/HttpClient.h"
#include "platform/HttpLimits.h"
#include "platform/Tweens.h"

// The browser's side (BrowserLibrary.js): starts the fetch, whose end calls valdrune_fetch_done
// with the request number; its timer aborts a request that has not answered in time.
extern "C" void valdrune_fetch_start(int id, const char* url, const char* headers, const char* body, int bodySize,
                                     double timeoutMs);
extern "C" char* valdrune_page_origin();

namespace vd {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct Pending {
    HttpClient::Done done;
    std::string baseUrl;
    const GameHost* host = nullptr;  // the host whose frame loop delivers it (null: Pump only)
    SteadyClock::time_point deadline;
    double requestSeconds = 10;
    bool finished = false;
    std::weak_ptr<Tween> chain;  // the delayed call of its host that delivers it (gone with the host)
    HttpResponse response;
};

struct State {
    std::map<int, std::shared_ptr<Pending>> inFlight;  // by request number
    int nextId = 1;
    double connectSeconds = 5, requestSeconds = 10;
};

State& Shared() {
    static State state;
    return state;
}

// The page's own origin ("http://host:port"), "" for a page opened from a file.
std::string PageOrigin() {
    char* text = valdrune_page_origin();
    std::string origin = text ? text : "";
    std::free(text);
    return origin;
}

// Fills `r` with why the request cannot be sent at all; false when it can. The game's HTTP
// rules hold (HttpLimits), except that the page's own server may be spoken to the way the
// page itself came from it: a phone on the LAN that loaded the game over plain http.
bool Refused(const std::string& baseUrl, const HttpClient::Headers& headers, HttpResponse& r) {
    const HttpLimits::Address address = HttpLimits::Parse(baseUrl);
    if (!address.error.empty()) {
        const std::string origin = PageOrigin();
        const bool own = !origin.empty() && baseUrl.rfind(origin, 0) == 0 &&
                         (baseUrl.size() == origin.size() || baseUrl[origin.size()] == '/');
        if (!own) {
            r.failure = HttpFailure::BadAddress;
            r.error = address.error;
            return true;
        }
    }
    for (const auto& [name, value] : headers)
        if (std::string why = HttpLimits::HeaderProblem(name, value); !why.empty()) {
            r.failure = HttpFailure::BadHeader;
            r.error = why + "; nothing was sent";
            return true;
        }
    return false;
}

void Deliver(const std::shared_ptr<Pending>& p) {
    if (p->done) p->done(p->response);
}

// The completion of `p` once it is due (answered, or past its deadline), taken out of the
// in-flight list; null while it is not due.
std::shared_ptr<Pending> TakeIfDue(int id, SteadyClock::time_point now) {
    State& s = Shared();
    auto it = s.inFlight.find(id);
    if (it == s.inFlight.end()) return nullptr;
    std::shared_ptr<Pending> p = it->second;
    if (!p->finished && now < p->deadline) return nullptr;
    s.inFlight.erase(it);
    if (!p->finished) {
        p->response = HttpResponse{};
        p->response.failure = HttpFailure::Timeout;
        p->response.error =
            "no whole answer within " + std::to_string(static_cast<int>(p->requestSeconds)) + " s (" + p->baseUrl + ")";
    }
    return p;
}

// Requests of a host that is gone are never delivered: nobody is left to hear them.
void DropOrphans() {
    std::erase_if(Shared().inFlight,
                  [](const auto& entry) { return entry.second->host && entry.second->chain.expired(); });
}

// Each request made under a host is delivered by its own delayed call on that host, armed
// again every frame until it is due; it goes with the host's tweens.
void ArmDelivery(int id) {
    TweenPtr tween = Tweens::DelayedCall(
        0,
        [id] {
            if (!Shared().inFlight.count(id)) return;
            if (std::shared_ptr<Pending> due = TakeIfDue(id, SteadyClock::now())) return Deliver(due);
            ArmDelivery(id);
        },
        true);
    if (auto it = Shared().inFlight.find(id); it != Shared().inFlight.end()) it->second->chain = tween;
}

}  // namespace
}  // namespace vd

// Called by the browser when a request ended: `status` is the HTTP status of an answer, 0 when
// none came and -1 when the timer aborted it.
extern "C" EMSCRIPTEN_KEEPALIVE void valdrune_fetch_done(int id, int status, const char* data, int size,
                                                         const char* error) {
    using namespace vd;
    auto it = Shared().inFlight.find(id);
    if (it == Shared().inFlight.end()) return;  // already delivered as a timeout, or its host is gone
    Pending& p = *it->second;
    HttpResponse& r = p.response;
    if (status > 0 && !HttpLimits::Budget().Admits(static_cast<size_t>(size))) {
        r.failure = HttpFailure::TooLarge;
        r.error = HttpLimits::TooLarge(HttpLimits::MaxAnswerBytes()) + " (" + p.baseUrl + ")";
    } else if (status > 0) {
        r.status = status;
        r.body.assign(data, static_cast<size_t>(size));
        r.json = nlohmann::json::parse(r.body, nullptr, false);
    } else if (status < 0) {
        r.failure = HttpFailure::Timeout;
        r.error =
            "no whole answer within " + std::to_string(static_cast<int>(p.requestSeconds)) + " s (" + p.baseUrl + ")";
    } else {
        // The browser says no more than "failed to fetch" for a refused connection, a name it
        // cannot resolve or an answer its origin rules do not let the page read.
        r.failure = HttpFailure::Unreachable;
        r.error = std::string(error && *error ? error : "no answer") + " (" + p.baseUrl + ")";
    }
    p.finished = true;
}

namespace vd {

void HttpClient::Post(const std::string& baseUrl, const std::string& path, const std::string& body,
                      const Headers& headers, Done done) {
    State& s = Shared();
    auto p = std::make_shared<Pending>();
    p->done = std::move(done);
    p->baseUrl = baseUrl;
    p->host = GameHost::HasCurrent() ? &GameHost::Current() : nullptr;
    p->requestSeconds = s.requestSeconds;
    p->deadline = SteadyClock::now() + std::chrono::microseconds(static_cast<long long>(s.requestSeconds * 1e6));
    DropOrphans();
    const int id = s.nextId++;
    s.inFlight.emplace(id, p);
    if (Refused(baseUrl, headers, p->response)) {
        p->finished = true;
    } else {
        std::string base = baseUrl;
        if (!base.empty() && base.back() == '/') base.pop_back();
        nlohmann::json h = nlohmann::json::object();
        for (const auto& [name, value] : headers) h[name] = value;
        if (!h.contains("Content-Type")) h["Content-Type"] = "application/json";
        const std::string url = base + path, headerText = h.dump();
        valdrune_fetch_start(id, url.c_str(), headerText.c_str(), body.data(), static_cast<int>(body.size()),
                             s.requestSeconds * 1000);
    }
    if (p->host) ArmDelivery(id);
}

void HttpClient::Pump() {
    DropOrphans();
    std::vector<int> mine;
    for (const auto& [id, p] : Shared().inFlight)
        if (!p->host) mine.push_back(id);
    const auto now = SteadyClock::now();
    for (const int id : mine)
        if (std::shared_ptr<Pending> due = TakeIfDue(id, now)) Deliver(due);
}

int HttpClient::InFlight() {
    DropOrphans();
    return static_cast<int>(Shared().inFlight.size());
}

void HttpClient::SetTimeouts(double connectSeconds, double requestSeconds) {
    Shared().connectSeconds = connectSeconds;
    Shared().requestSeconds = requestSeconds;
}

double HttpClient::ConnectTimeout() { return Shared().connectSeconds; }
double HttpClient::RequestTimeout() { return Shared().requestSeconds; }

}  // namespace vd
