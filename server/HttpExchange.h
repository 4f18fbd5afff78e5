// One HTTP request and its answer as the service's handlers see them, without
// the HTTP library: the routes (the Client API, the analytics intake, the
// operator's console, the game's files) take an HttpRequest and give back an
// HttpResponse, so they can be driven and tested without a socket and the
// listener can change without touching them.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace vd::server {

struct HttpRequest {
    std::string method;                          // "GET", "POST", ...
    std::string path;                            // the target up to '?', still percent-encoded
    std::string query;                           // after '?', without it
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string peerAddress;    // the socket's far end
    std::string clientAddress;  // the player's address (the peer, or from X-Forwarded-For of a trusted proxy)

    // The header's value, or "" when absent; `name` in lower case.
    const std::string& Header(const std::string& name) const;
    // The value of one cookie of the Cookie header, or "".
    std::string Cookie(const std::string& name) const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // extra headers (Set-Cookie, Retry-After, ...)
    // What the request's log line says besides time, status and duration: the call, the
    // account's hash, a storage error. Empty: the line names the (escaped) path instead.
    nlohmann::json log = nlohmann::json::object();
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

// The fields of a query string or of a form body (application/x-www-form-urlencoded),
// percent-decoded, '+' as a space; the last of a repeated name counts.
std::map<std::string, std::string> ParseForm(const std::string& text);

// `text` safe for a log line or an error message: printable ASCII kept (so a path reads as
// the URL it was sent as), every other byte written as %XX, cut at `maxBytes` of input.
std::string EscapeForLog(const std::string& text, size_t maxBytes = 120);

// A JSON text of `j` that never throws on text that is not UTF-8 (bad bytes become U+FFFD).
std::string SafeDump(const nlohmann::json& j);

}  // namespace vd::server
