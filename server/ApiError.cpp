#include "server/ApiError.h"

namespace vd::server {

ApiError::ApiError(ApiErrorKind kind, std::string message, std::string field)
    : std::runtime_error(std::move(message)), kind_(kind), field_(std::move(field)) {}

int ApiError::HttpStatus() const {
    switch (kind_) {
        case ApiErrorKind::NotAuthenticated: return 401;
        case ApiErrorKind::NotAuthorized: return 403;
        case ApiErrorKind::AccountBanned: return 403;
        case ApiErrorKind::UnknownCall: return 404;
        case ApiErrorKind::BodyTooLarge: return 413;
        case ApiErrorKind::RateLimitExceeded: return 429;
        case ApiErrorKind::InternalError: return 500;
        case ApiErrorKind::ServiceUnavailable: return 503;
        default: return 400;
    }
}

nlohmann::json ApiError::Body() const {
    const int status = HttpStatus();
    nlohmann::json body = {{"code", status},
                           {"status", StatusText(status)},
                           {"error", ErrorName(kind_)},
                           {"errorCode", ErrorNumber(kind_)},
                           {"errorMessage", what()}};
    if (!field_.empty()) body["errorDetails"] = {{field_, nlohmann::json::array({what()})}};
    // Every 429 says when to come back; a limit that did not say gets the one-minute window.
    if (status == 429) body["retryAfterSeconds"] = retryAfterSeconds_.value_or(60);
    return body;
}

// Takes a bare status, so it also covers 405 and 408, which no ApiErrorKind maps to.
const char* StatusText(int httpStatus) {
    switch (httpStatus) {
        case 200: return "OK";
        case 400: return "BadRequest";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "NotFound";
        case 405: return "MethodNotAllowed";
        case 408: return "RequestTimeout";
        case 413: return "RequestEntityTooLarge";
        case 429: return "TooManyRequests";
        case 500: return "InternalServerError";
        case 503: return "ServiceUnavailable";
        default: return "Error";
    }
}

const char* ErrorName(ApiErrorKind kind) {
    switch (kind) {
        case ApiErrorKind::InvalidParams: return "InvalidParams";
        case ApiErrorKind::InvalidTitleId: return "InvalidTitleId";
        case ApiErrorKind::AccountNotFound: return "AccountNotFound";
        case ApiErrorKind::AccountBanned: return "AccountBanned";
        case ApiErrorKind::InvalidFacebookToken: return "InvalidFacebookToken";
        case ApiErrorKind::NameNotAvailable: return "NameNotAvailable";
        case ApiErrorKind::StatisticNotFound: return "StatisticNotFound";
        case ApiErrorKind::InvalidDataKey: return "InvalidParams";
        case ApiErrorKind::NotAuthenticated: return "NotAuthenticated";
        case ApiErrorKind::NotAuthorized: return "NotAuthorized";
        case ApiErrorKind::UnknownCall: return "InvalidRequest";
        case ApiErrorKind::BodyTooLarge: return "BodyTooLarge";
        case ApiErrorKind::RateLimitExceeded: return "APIClientRequestRateLimitExceeded";
        case ApiErrorKind::InternalError: return "InternalServerError";
        case ApiErrorKind::ServiceUnavailable: return "ServiceUnavailable";
    }
    return "UnknownError";
}

int ErrorNumber(ApiErrorKind kind) {
    switch (kind) {
        case ApiErrorKind::InvalidParams: return 1000;
        case ApiErrorKind::AccountNotFound: return 1001;
        case ApiErrorKind::AccountBanned: return 1002;
        case ApiErrorKind::InvalidTitleId: return 1004;
        case ApiErrorKind::InvalidFacebookToken: return 1013;
        case ApiErrorKind::NameNotAvailable: return 1058;
        case ApiErrorKind::StatisticNotFound: return 1195;
        case ApiErrorKind::InvalidDataKey: return 1000;
        case ApiErrorKind::NotAuthenticated: return 1074;
        case ApiErrorKind::NotAuthorized: return 1089;
        case ApiErrorKind::UnknownCall: return 1071;
        case ApiErrorKind::BodyTooLarge: return 1068;
        case ApiErrorKind::RateLimitExceeded: return 1199;
        case ApiErrorKind::InternalError: return 1110;
        case ApiErrorKind::ServiceUnavailable: return 1123;
    }
    return 1;
}

}  // namespace vd::server
