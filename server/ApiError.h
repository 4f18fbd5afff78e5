// The refusals the Client API answers with. Every refusal travels in the same
// public shape: {"code":<http status>,"status":"<status text>","error":"<name>",
// "errorCode":<number>,"errorMessage":"<what was wrong>"}, plus
// "errorDetails":{"<field>":["<what was wrong>"]} when one field of the request
// was refused, and "retryAfterSeconds":<n> on every 429. Handlers throw an
// ApiError; the HTTP layer turns it into that body, so a refusal can never
// leave half a change behind (stores run every change in one transaction and
// handlers check everything before they write).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace vd::server {

// The error names and numbers clients of the public API already know.
enum class ApiErrorKind {
    InvalidParams,         // 400 malformed or out-of-range input
    InvalidTitleId,        // 400 a log-in for another title
    AccountNotFound,       // 400 no account for this log-in and CreateAccount false
    AccountBanned,         // 403 the operator banned this player: every call is refused
    InvalidFacebookToken,  // 400 the social sign-in token was refused
    NameNotAvailable,      // 400 the display name belongs to someone else
    StatisticNotFound,     // 400 a statistic the server does not keep
    InvalidDataKey,        // 400 a user-data key the game does not write
    NotAuthenticated,      // 401 no session ticket, a forged or an expired one
    NotAuthorized,         // 403 a ticket asking for someone else's private data
    UnknownCall,           // 404 no such Client API call
    BodyTooLarge,          // 413 a request body over the limit
    RateLimitExceeded,     // 429 too many calls in the current minute
    InternalError,         // 500 storage failure (nothing was acknowledged)
    ServiceUnavailable,    // 503 the server is shutting down
};

class ApiError : public std::runtime_error {
public:
    // `field`: the request field that was refused (named in errorDetails), or empty.
    ApiError(ApiErrorKind kind, std::string message, std::string field = {});
    // A 429's wait until the client's next call can be served.
    ApiError& RetryAfter(int seconds) {
        retryAfterSeconds_ = seconds;
        return *this;
    }
    std::optional<int> RetryAfterSeconds() const { return retryAfterSeconds_; }
    ApiErrorKind Kind() const { return kind_; }
    int HttpStatus() const;
    // The whole public-shape body.
    nlohmann::json Body() const;

private:
    ApiErrorKind kind_;
    std::string field_;
    std::optional<int> retryAfterSeconds_;
};

// The HTTP status text of the public shape ("BadRequest", "Unauthorized", ...).
const char* StatusText(int httpStatus);
const char* ErrorName(ApiErrorKind kind);
int ErrorNumber(ApiErrorKind kind);

}  // namespace vd::server
