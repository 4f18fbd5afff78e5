// The game's HTTP client: JSON requests to the back-end run on a worker thread
// and their answers come back on the main thread, inside the frame loop, so the
// frame never waits on the network and no game code runs on another thread.
//
//     vd::HttpClient::Post(base, "/Client/GetLeaderboard", body, {{"X-Authorization", t}},
//                          [](const vd::HttpResponse& r) { ... runs on a later frame ... });
//
// Every request ends in exactly one call of its completion: an answer (any HTTP
// status), or a failure saying why no answer came (the server unreachable, the
// connection taking longer than the connect timeout, the whole request taking
// longer than the request timeout). The request timeout is measured on the
// real clock, not the game's, so a simulated clock or a paused game does not
// stretch it. With a game host running, completions are delivered by that
// host's frame loop on their own, and a request whose host is gone (the game
// quit, a test ended) is dropped, never delivered into a later host; without a
// host (a command line tool) the caller runs Pump(). Addresses, headers and
// answer sizes follow HttpLimits: https:// with the certificate checked, plain
// http:// to this machine only, no control character in a header, no answer
// past the size limit; the read stops at the request timeout however slowly
// the server answers.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace vd {

enum class HttpFailure {
    None = 0,     // an answer came (look at the status)
    Unreachable,  // nothing listens at the address, or the network is down
    Timeout,      // no connection within the connect timeout, or no whole answer within the request timeout
    BadAddress,   // the base address is not an https:// address, nor an http:// one on this machine
    BadHeader,    // a header held a control character or a bad name: nothing was sent
    TooLarge,     // the answer was larger than HttpLimits::MaxAnswerBytes and was cut off
    Insecure,     // the server's certificate was not accepted
};

struct HttpResponse {
    int status = 0;  // HTTP status of the answer; 0 when none came
    std::string body;
    // The body read as JSON on the network thread, so the frame does not parse it (discarded when
    // the body is not JSON).
    nlohmann::json json = nlohmann::json(nlohmann::json::value_t::discarded);
    HttpFailure failure = HttpFailure::None;
    std::string error;  // why no answer came, for the log (never holds the request's headers or body)
    bool answered() const { return failure == HttpFailure::None; }
};

class HttpClient {
public:
    using Headers = std::map<std::string, std::string>;
    // The completion may take the response apart (it is not used after).
    using Done = std::function<void(HttpResponse&)>;

    // Sends a POST of a JSON `body` to `baseUrl` + `path` ("https://host" or "http://127.0.0.1:8080", and
    // "/Client/..."), held to the rules of HttpLimits.
    static void Post(const std::string& baseUrl, const std::string& path, const std::string& body,
                     const Headers& headers, Done done);
    // Delivers the due answers and timeouts of requests made with no host running, on the calling thread.
    static void Pump();
    // Requests sent whose completion has not run yet.
    static int InFlight();
    // Seconds allowed to connect and for the whole request (5 and 10 unless changed).
    static void SetTimeouts(double connectSeconds, double requestSeconds);
    static double ConnectTimeout();
    static double RequestTimeout();
};

}  // namespace vd
