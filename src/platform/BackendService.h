// The game's back-end service: the account, leaderboard and player-data calls
// of the back-end's client interface ("POST /Client/<Call>" with a JSON body,
// answers wrapped as {"code","status","data"} and errors as {"code","status",
// "error","errorCode","errorMessage"}). It keeps the session tickets between
// calls, as the back-end's own client library does, so the game's wrapper
// keeps nothing.
//
// Two sessions are kept apart: the game account's (the custom-id log-in, which
// every statistic and leaderboard call uses) and the social one (the social
// log-in of the backup flow, which reads and writes the backup records). A
// social log-in never replaces the account's session.
//
// A call made with a session that the back-end no longer accepts (an expired
// ticket) logs in again once with the same log-in request and repeats the call;
// only a second refusal reaches the caller. With no address set the service is
// offline and every call fails on the next frame, as with no network. Results
// and errors are delivered on the main thread (see HttpClient).
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace vd {

struct BackendError {
    enum class Kind {
        Offline,    // the game runs without a back-end, or the device has no network
        Network,    // the server could not be reached
        Timeout,    // no answer in time
        Refused,    // the server answered with an error (httpCode, error, errorCode, errorMessage)
        BadAnswer,  // the server answered something that is not the expected JSON
    };
    Kind kind = Kind::Network;
    int httpCode = 0;
    std::string error;  // the back-end's error name, such as "NameNotAvailable"
    int errorCode = 0;
    std::string errorMessage;
    // One line for the log: what failed and why.
    std::string Report() const;
};

class BackendService {
public:
    using Result = std::function<void(const nlohmann::json& data)>;
    using Error = std::function<void(const BackendError& error)>;
    enum class Session { Account, Social };

    // The service's address, such as "http://127.0.0.1:8080"; empty means offline.
    static void SetBaseUrl(const std::string& url);
    static const std::string& BaseUrl();
    static bool Offline();
    // The title the log-ins name (the back-end's own title setting; empty until set).
    static const std::string& TitleId();
    static void SetTitleId(const std::string& titleId);

    // Sends `call` with `request` to "/Client/<call>", or to `call` itself when it is a path of
    // the service's own ("/Analytics", with the session as for any call). A log-in call ("LoginWith...") stores the
    // returned ticket as `session` and is remembered for logging in again; any other call carries the ticket of
    // `session`. Exactly one of `ok` and `error` runs, on a later frame; either may be empty.
    static void Call(const std::string& call, const nlohmann::json& request, Session session, Result ok, Error error);
    static bool LoggedIn(Session session);
    // Forgets both sessions (tests; a new data directory).
    static void ForgetSessions();
    // Replaces a session's ticket by one the server will refuse (tests of the expired path).
    static void SpoilSession(Session session);
};

}  // namespace vd
