// The listener under hostile and lazy clients: nothing a client sends stops the
// service or breaks its log, slow and idle connections hold up no one and are
// closed at their deadlines, and a stop answers the requests in flight.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "ServerTestKit.h"
#include "server/HttpService.h"

namespace vd::server::test {
namespace {

using Clock = std::chrono::steady_clock;

// A raw TCP connection to the service, for bytes no HTTP client would send.
class RawConnection {
public:
    explicit RawConnection(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~RawConnection() {
        if (fd_ >= 0) close(fd_);
    }
    bool Connected() const { return connected_; }
    bool Send(const std::string& bytes) {
        return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    // Everything the server sends until it closes the connection or `seconds` pass.
    std::string ReadUntilClosed(double seconds) {
        std::string got;
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            char buf[4096];
            const ssize_t n = recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) {
                closedByServer_ = true;
                break;
            }
            got.append(buf, static_cast<size_t>(n));
        }
        return got;
    }
    bool ClosedByServer() const { return closedByServer_; }

private:
    int fd_ = -1;
    bool connected_ = false;
    bool closedByServer_ = false;
};

TEST(HttpLayer, NothingAClientSendsStopsTheServiceOrBreaksItsLog) {
    Backend backend(StoreKind::Sqlite);
    const std::vector<std::pair<const char*, std::string>> hostile = {
        {"a path that is not UTF-8 once decoded", "GET /%FF HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"raw bytes in the path", "GET /\xff\xfe/\x01 HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"a call name that is not UTF-8", "POST /Client/%FF%FE HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}"},
        {"not HTTP at all", "\x16\x03\x01\x02\x00hello\r\n\r\n"},
        {"an unknown method", "BREW /Client/GetUserData HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"headers over the limit", "GET / HTTP/1.1\r\nX-Pad: " + std::string(20000, 'a') + "\r\n\r\n"},
        {"a bad Content-Length", "POST /Client/GetUserData HTTP/1.1\r\nContent-Length: -5\r\n\r\n"},
        {"a body announced larger than allowed",
         "POST /Client/UpdateUserData HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n{"},
    };
    for (const auto& [what, bytes] : hostile) {
        SCOPED_TRACE(what);
        RawConnection c(backend.Port());
        ASSERT_TRUE(c.Connected());
        c.Send(bytes);
        const std::string answer = c.ReadUntilClosed(1);
        // A public-shape refusal (a 404 keeps the connection), or a closed connection; never a
        // hang, never a crash.
        EXPECT_TRUE(!answer.empty() || c.ClosedByServer());
        if (!answer.empty()) {
            EXPECT_EQ(answer.rfind("HTTP/1.1 4", 0), 0u) << answer.substr(0, 200);
            const size_t body = answer.find("\r\n\r\n");
            ASSERT_NE(body, std::string::npos);
            EXPECT_TRUE(json::parse(answer.substr(body + 4)).contains("errorCode"));
        }
        EXPECT_EQ(backend.Call("GetPlayerProfile", json::object(), "no-ticket").status, 401);
    }
    bool namedPath = false;
    for (const std::string& line : backend.LogLines()) {
        const json j = json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        namedPath |= j.value("path", "") == "/%FF";
    }
    EXPECT_TRUE(namedPath) << "the log names the path as it was sent";
}

TEST(HttpLayer, SlowAndIdleClientsHoldUpNoOneAndAreClosedAtTheirDeadlines) {
    ServerConfig config = TestConfig();
    config.readTimeoutSeconds = 2;
    config.keepAliveSeconds = 2;
    config.threads = 4;
    Backend backend(StoreKind::Sqlite, config);
    const auto [id, ticket] = backend.Login("busy-device");

    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 1000; ++i) {
        idle.push_back(std::make_unique<RawConnection>(backend.Port()));
        ASSERT_TRUE(idle.back()->Connected()) << "connection " << i;
    }
    // A client that sends one byte of its request a second, and one that stops in its body.
    RawConnection slow(backend.Port());
    std::atomic<bool> stopSlow{false};
    std::thread trickle([&] {
        const std::string request = "POST /Client/GetUserData HTTP/1.1\r\nHost: x\r\n";
        for (size_t i = 0; i < request.size() && !stopSlow && slow.Send(request.substr(i, 1)); ++i)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    });
    RawConnection stalled(backend.Port());
    stalled.Send("POST /Client/GetUserData HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"Keys\":");

    // Meanwhile another player is served at once, many times over.
    double worstMs = 0;
    for (int i = 0; i < 20; ++i) {
        const auto started = Clock::now();
        const Answer a = backend.Call("GetUserData", json::object(), ticket);
        worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        ASSERT_EQ(a.status, 200);
    }
    // Liveness only (the bound is far above what it takes): the speed goal lives in the benchmark.
    EXPECT_LT(worstMs, 1000);

    // Each lazy client is closed at its deadline, not served for ever.
    stalled.ReadUntilClosed(4);
    EXPECT_TRUE(stalled.ClosedByServer());
    slow.ReadUntilClosed(4);
    EXPECT_TRUE(slow.ClosedByServer());
    idle.front()->ReadUntilClosed(2);
    EXPECT_TRUE(idle.front()->ClosedByServer());
    stopSlow = true;
    trickle.join();
}

TEST(HttpLayer, HandlerFailuresAreAnsweredAndAStopAnswersTheRequestsInFlight) {
    std::atomic<int> calls{0};
    HttpService service(
        HttpLimits{.workerThreads = 2},
        [&](const HttpRequest& request) -> HttpResponse {
            ++calls;
            if (request.path == "/throw") throw std::runtime_error("bad \xff bytes in a failure");
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            HttpResponse ok;
            ok.body = "{}";
            return ok;
        },
        HttpServiceOptions{}, [] { return int64_t{0}; });
    ASSERT_TRUE(service.Start().ok());
    httplib::Client client("127.0.0.1", service.Port());
    auto failed = client.Get("/throw");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
    EXPECT_EQ(json::parse(failed->body)["error"], "InternalServerError");

    std::thread slowCall([&] {
        httplib::Client c("127.0.0.1", service.Port());
        auto r = c.Get("/slow");
        ASSERT_TRUE(r) << "the request in flight got no answer";
        EXPECT_EQ(r->status, 200);
    });
    while (calls < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    service.Stop();
    slowCall.join();
    // After the stop no one is listening.
    httplib::Client late("127.0.0.1", service.Port());
    late.set_connection_timeout(1, 0);
    EXPECT_FALSE(late.Get("/slow"));
}

}  // namespace
}  // namespace vd::server::test
