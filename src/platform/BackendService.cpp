#include "platform/BackendService.h"

#include <climits>
#include <memory>

#include "platform/GameHost.h"
#include "platform/HttpClient.h"
#include "platform/HttpLimits.h"
#include "platform/JsonText.h"
#include "platform/Reachability.h"
#include "platform/Tweens.h"

namespace vd {
namespace {

struct SessionState {
    std::string ticket;
    std::string loginCall;  // the log-in that made the ticket, sent again when it expires
    nlohmann::json loginRequest;
};

struct ServiceState {
    std::string baseUrl;
    std::string titleId;
    SessionState sessions[2];
};

ServiceState& S() {
    static ServiceState state;
    return state;
}

SessionState& Of(BackendService::Session s) { return S().sessions[s == BackendService::Session::Account ? 0 : 1]; }

// Matches only at the start of the name, so any call with this prefix takes the log-in path in
// Call.
bool IsLogin(const std::string& call) { return call.rfind("LoginWith", 0) == 0; }

// Runs `f` on the next frame (at once with no frame loop), as an answer would arrive.
void Later(std::function<void()> f) {
    if (!GameHost::HasCurrent()) return f();
    Tweens::DelayedCall(0, std::move(f), true);
}

// The answer of one HTTP exchange, unwrapped: the "data" member, or the error.
bool Unwrap(HttpResponse& r, nlohmann::json& data, BackendError& error) {
    if (!r.answered()) {
        switch (r.failure) {
            case HttpFailure::Timeout: error.kind = BackendError::Kind::Timeout; break;
            case HttpFailure::TooLarge:
            case HttpFailure::BadHeader: error.kind = BackendError::Kind::BadAnswer; break;
            default: error.kind = BackendError::Kind::Network; break;
        }
        error.errorMessage = r.error;
        return false;
    }
    nlohmann::json body = std::move(r.json);  // parsed on the network thread
    if (body.is_discarded() || !body.is_object()) {
        error.kind = BackendError::Kind::BadAnswer;
        error.httpCode = r.status;
        error.errorMessage = "the answer (HTTP " + std::to_string(r.status) + ") is not a JSON object";
        return false;
    }
    if (r.status == 200 && body.contains("data") && body["data"].is_object()) {
        data = std::move(body["data"]);
        return true;
    }
    error.httpCode = r.status;
    if (r.status == 200) {
        error.kind = BackendError::Kind::BadAnswer;
        error.errorMessage = "the answer has no \"data\" object";
        return false;
    }
    error.kind = BackendError::Kind::Refused;
    if (body.contains("error") && body["error"].is_string()) error.error = body["error"].get<std::string>();
    if (body.contains("errorCode"))
        error.errorCode = static_cast<int>(JsonText::Integer(body["errorCode"], INT_MIN, INT_MAX).value_or(0));
    if (body.contains("errorMessage") && body["errorMessage"].is_string())
        error.errorMessage = body["errorMessage"].get<std::string>();
    if (error.errorMessage.empty()) error.errorMessage = "HTTP " + std::to_string(r.status);
    return false;
}

// A log-in answer's ticket is kept only when it can be sent back as a header as it stands (a ticket
// holding a line break would smuggle headers or a request of its own into the next call).
bool UsableTicket(const nlohmann::json& login) {
    if (!login.contains("SessionTicket") || !login["SessionTicket"].is_string()) return false;
    const std::string& ticket = login["SessionTicket"].get_ref<const std::string&>();
    return !ticket.empty() && ticket.size() <= 1024 && HttpLimits::HeaderProblem("X-Authorization", ticket).empty();
}

// The back-end refuses a ticket it does not know or that has expired with 401.
bool SessionRefused(const BackendError& e) { return e.kind == BackendError::Kind::Refused && e.httpCode == 401; }

void Send(const std::string& call, const nlohmann::json& request, const std::string& ticket,
          std::function<void(bool, nlohmann::json, BackendError)> done) {
    HttpClient::Headers headers;
    if (!ticket.empty()) headers["X-Authorization"] = ticket;
    // A call that names a path of its own ("/Analytics") goes there; every other is a Client call.
    const std::string path = !call.empty() && call.front() == '/' ? call : "/Client/" + call;
    HttpClient::Post(S().baseUrl, path, request.dump(), headers, [done = std::move(done)](HttpResponse& r) {
        nlohmann::json data;
        BackendError error;
        const bool ok = Unwrap(r, data, error);
        done(ok, std::move(data), std::move(error));
    });
}

void Deliver(bool ok, const nlohmann::json& data, const BackendError& error, const BackendService::Result& result,
             const BackendService::Error& onError) {
    if (ok) {
        if (result) result(data);
    } else if (onError) {
        onError(error);
    }
}

}  // namespace

std::string BackendError::Report() const {
    switch (kind) {
        case Kind::Offline: return "offline: " + errorMessage;
        case Kind::Network: return "unreachable: " + errorMessage;
        case Kind::Timeout: return "timed out: " + errorMessage;
        case Kind::BadAnswer: return "bad answer: " + errorMessage;
        case Kind::Refused:
            return "refused (HTTP " + std::to_string(httpCode) + ", " + (error.empty() ? "?" : error) + " " +
                   std::to_string(errorCode) + "): " + errorMessage;
    }
    return errorMessage;
}

void BackendService::SetBaseUrl(const std::string& url) {
    std::string u = url;
    while (!u.empty() && u.back() == '/') u.pop_back();
    // Compared after the trailing slashes are gone, so the same address with a slash added keeps
    // the sessions. A different address drops them, since a ticket belongs to the server that
    // issued it.
    if (u != S().baseUrl) ForgetSessions();
    S().baseUrl = u;
}
const std::string& BackendService::BaseUrl() { return S().baseUrl; }
bool BackendService::Offline() { return S().baseUrl.empty(); }
const std::string& BackendService::TitleId() { return S().titleId; }
void BackendService::SetTitleId(const std::string& titleId) { S().titleId = titleId; }

void BackendService::Call(const std::string& call, const nlohmann::json& request, Session session, Result ok,
                          Error error) {
    if (Offline() || Reachability::Current() == NetworkReachability::NotReachable) {
        BackendError e;
        e.kind = BackendError::Kind::Offline;
        e.errorMessage = Offline() ? "the game runs without a back-end" : "the device has no network";
        Later([e, error] {
            if (error) error(e);
        });
        return;
    }
    if (IsLogin(call)) {
        Send(call, request, "", [call, request, session, ok, error](bool good, nlohmann::json data, BackendError e) {
            if (good) {
                if (!UsableTicket(data)) {
                    e.kind = BackendError::Kind::BadAnswer;
                    e.errorMessage = "the log-in answer has no usable session ticket";
                    return Deliver(false, data, e, ok, error);
                }
                SessionState& s = Of(session);
                s.ticket = data["SessionTicket"].get<std::string>();
                s.loginCall = call;
                s.loginRequest = request;
            }
            Deliver(good, data, e, ok, error);
        });
        return;
    }
    const std::string ticket = Of(session).ticket;
    Send(call, request, ticket, [call, request, session, ok, error](bool good, nlohmann::json data, BackendError e) {
        SessionState& s = Of(session);
        if (good || !SessionRefused(e) || s.loginCall.empty()) return Deliver(good, data, e, ok, error);
        // The ticket is no longer accepted: log in again once, then repeat the call once.
        Send(s.loginCall, s.loginRequest, "",
             [call, request, session, ok, error, e](bool logged, nlohmann::json login, BackendError loginError) {
                 if (!logged || !UsableTicket(login)) return Deliver(false, {}, logged ? e : loginError, ok, error);
                 Of(session).ticket = login["SessionTicket"].get<std::string>();
                 Send(call, request, Of(session).ticket,
                      [ok, error](bool again, nlohmann::json d, BackendError e2) { Deliver(again, d, e2, ok, error); });
             });
    });
}

// True means that a ticket is held, not that the server still accepts it.
bool BackendService::LoggedIn(Session session) { return !Of(session).ticket.empty(); }

void BackendService::ForgetSessions() {
    // This clears the remembered log-ins too, so a later refusal does not log in again by itself;
    // the address and the title stay.
    for (SessionState& s : S().sessions) s = SessionState{};
}

void BackendService::SpoilSession(Session session) {
    // The remembered log-in is kept, so a call refused for this ticket can log in again. An empty
    // ticket is left alone, because the prefix by itself would make LoggedIn true.
    if (!Of(session).ticket.empty()) Of(session).ticket = "expired-" + Of(session).ticket;
}

}  // namespace vd
