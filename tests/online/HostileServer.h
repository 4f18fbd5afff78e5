// A back-end that misbehaves on purpose, for the tests of the game's client: a
// loopback socket server on its own thread that answers every request with the
// behaviour its script picks for the request's path (the default for any path
// the script does not name). Each connection gets one answer and is closed.
//   HostileServer s;
//   s.script["/Client/GetUserData"] = HostileServer::Json(R"({"code":200,...})");
//   s.fallback = HostileServer::Announce(4ull << 30);   // a 4 GiB answer that never comes
// It records the raw requests it received, so a test can see what the game sent.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class HostileServer {
public:
    // Writes its answer on the connected socket `fd`; returns when done (or the game hung up).
    using Behaviour = std::function<void(int fd, const std::atomic<bool>& stopping)>;

    HostileServer();
    ~HostileServer();
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    std::map<std::string, Behaviour> script;  // by request path
    Behaviour fallback;
    // The requests received so far (request line and headers, then the body).
    std::vector<std::string> Requests();

    // A 200 answer with this body, whole.
    static Behaviour Json(const std::string& body, int status = 200);
    // Headers announcing `length` bytes, then bytes as fast as the game takes them (never all).
    static Behaviour Announce(unsigned long long length);
    // A chunked answer whose chunks never end.
    static Behaviour EndlessChunks();
    // A status line, then header lines for ever (or one header line that never ends).
    static Behaviour EndlessHeaders(bool oneLine = false);
    // A whole-looking start, then one byte every `intervalMs` for ever.
    static Behaviour Drip(int intervalMs);

private:
    void Serve();
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::vector<std::thread> connections_;
    std::thread thread_;
};
