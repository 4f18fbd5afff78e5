// The ways a request ends without an answer: nothing listening, a server that
// accepts but never answers, a bad address, and the game running offline.
// Each ends in exactly one completion on the main thread, in time.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "OnlineTestKit.h"
#include "online/Playfab.h"
#include "platform/BackendService.h"
#include "platform/HttpClient.h"

namespace {
// A loopback socket that accepts connections (the kernel does) but never answers.
struct SilentServer {
    int fd = -1;
    int port = 0;
    SilentServer() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd, 8);
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~SilentServer() { close(fd); }
};

// A loopback port nothing listens on.
int ClosedPort() {
    SilentServer s;
    const int port = s.port;
    return port;  // closed when `s` goes
}
}  // namespace

class HttpFailureTest : public OnlineFixture {};

TEST_F(HttpFailureTest, EachFailureEndsItsRequestOnceOnTheMainThread) {
    SilentServer silent;
    vd::HttpClient::SetTimeouts(0.5, 0.6);
    struct Case {
        std::string url;
        vd::HttpFailure expected;
    };
    const std::vector<Case> cases = {{"http://127.0.0.1:" + std::to_string(ClosedPort()), vd::HttpFailure::Unreachable},
                                     {"http://127.0.0.1:" + std::to_string(silent.port), vd::HttpFailure::Timeout},
                                     {"ftp://127.0.0.1:1", vd::HttpFailure::BadAddress}};
    for (const Case& c : cases) {
        int calls = 0;
        vd::HttpResponse got;
        const auto mainThread = std::this_thread::get_id();
        std::thread::id ranOn;
        const auto start = std::chrono::steady_clock::now();
        vd::HttpClient::Post(c.url, "/Client/GetPlayerProfile", "{}", {}, [&](const vd::HttpResponse& r) {
            ++calls;
            got = r;
            ranOn = std::this_thread::get_id();
        });
        EXPECT_TRUE(RunUntil([&] { return calls > 0; }, 3)) << c.url;
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        RunUntil([] { return false; }, 0.2);
        EXPECT_EQ(calls, 1) << c.url;
        EXPECT_EQ(got.failure, c.expected) << c.url << ": " << got.error;
        EXPECT_FALSE(got.error.empty());
        EXPECT_EQ(ranOn, mainThread);
        EXPECT_LT(took, 2.0) << c.url;
    }
}

TEST_F(HttpFailureTest, OfflineAndNoNetworkFailAtOnceWithoutARequest) {
    for (bool offline : {true, false}) {
        vd::BackendService::SetBaseUrl(offline ? "" : "http://127.0.0.1:1");
        vd::Reachability::Force(offline ? vd::NetworkReachability::ReachableViaLocalAreaNetwork
                                        : vd::NetworkReachability::NotReachable);
        std::optional<vd::BackendError> error;
        Playfab::Login({}, [&](const vd::BackendError& e) { error = e; });
        EXPECT_EQ(vd::HttpClient::InFlight(), 0);
        ASSERT_TRUE(RunUntil([&] { return error.has_value(); }, 1));
        EXPECT_EQ(error->kind, vd::BackendError::Kind::Offline);
    }
}

TEST_F(HttpFailureTest, ARequestOfAHostThatIsGoneIsNeverDeliveredToTheNextHost) {
    SilentServer silent;
    vd::HttpClient::SetTimeouts(0.3, 0.3);
    bool called = false;
    vd::HttpClient::Post("http://127.0.0.1:" + std::to_string(silent.port), "/Client/GetPlayerProfile", "{}", {},
                         [&](const vd::HttpResponse&) { called = true; });
    EXPECT_EQ(vd::HttpClient::InFlight(), 1);
    // The game's host goes (a test ends, the game quits) and another one starts, often at the same address.
    host.reset();
    host = std::make_unique<vd::GameHost>();
    EXPECT_EQ(vd::HttpClient::InFlight(), 0);
    RunUntil([] { return false; }, 0.6);
    EXPECT_FALSE(called);
}
