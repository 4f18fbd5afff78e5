// The listener under many open connections, with the service and its SQLite
// store in this process and the load from an Asio client of our own (one
// request in flight per connection, every answer timed):
//  - 1,000 keep-alive clients, each an account of its own, each writing
//    UpdatePlayerStatistics every 100 ms (10,000 writes/s offered) for 5 s,
//    while 70 more connections each send one header byte every 2 s (goal:
//    every client answered within 100 ms at p99, no errors),
//  - the same clients writing as fast as they are answered (the listener's
//    throughput; latency there is the queue of 1,000 waiting clients),
//  - GetLeaderboard pages over 50 keep-alive connections at once on the board
//    those writers made (p99 reported).
// Rate limits are off in the bench settings: all connections come from one
// address. Wall time about 20 s.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "server/ValdruneService.h"

namespace {
namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kWriters = 1000;
constexpr int kSlowClients = 70;
constexpr int kPageClients = 50;
constexpr double kSeconds = 5.0;

// Latencies in milliseconds and the errors of one phase.
struct Tally {
    std::mutex mutex;
    std::vector<double> ms;
    int64_t errors = 0;
    void Add(double m, bool ok) {
        std::lock_guard lock(mutex);
        ms.push_back(m);
        if (!ok) ++errors;
    }
    double At(double q) {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0 : ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))];
    }
};

// One keep-alive client: sends the body `make(i)` for its i-th request, until `until`; with a
// `pace`, one request per pace (or at once when an answer came later than that).
class Client : public std::enable_shared_from_this<Client> {
public:
    using Make = std::function<std::string(int64_t)>;
    Client(net::io_context& io, tcp::endpoint at, std::string target, std::string ticket, Make make, Tally& tally,
           Clock::time_point until, std::chrono::milliseconds pace = {})
        : stream_(io),
          timer_(io),
          at_(at),
          target_(std::move(target)),
          ticket_(std::move(ticket)),
          make_(std::move(make)),
          tally_(tally),
          until_(until),
          pace_(pace) {}
    void Start() {
        stream_.async_connect(at_, [self = shared_from_this()](beast::error_code ec) {
            if (ec) return self->tally_.Add(0, false);
            self->stream_.socket().set_option(tcp::no_delay(true));
            self->Send();
        });
    }

private:
    void Send() {
        if (Clock::now() >= until_) return;
        request_ = {http::verb::post, target_, 11};
        request_.set(http::field::host, "127.0.0.1");
        request_.set(http::field::content_type, "application/json");
        if (!ticket_.empty()) request_.set("X-Authorization", ticket_);
        request_.body() = make_(count_++);
        request_.prepare_payload();
        sent_ = Clock::now();
        http::async_write(stream_, request_, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) return self->tally_.Add(0, false);
            self->response_ = {};
            http::async_read(self->stream_, self->buffer_, self->response_, [self](beast::error_code e, size_t) {
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - self->sent_).count();
                self->tally_.Add(ms, !e && self->response_.result_int() == 200);
                if (e) return;
                if (self->pace_.count() == 0) return self->Send();
                self->timer_.expires_at(self->sent_ + self->pace_);
                self->timer_.async_wait([self](beast::error_code) { self->Send(); });
            });
        });
    }

    beast::tcp_stream stream_;
    net::steady_timer timer_;
    tcp::endpoint at_;
    std::string target_, ticket_;
    Make make_;
    Tally& tally_;
    Clock::time_point until_, sent_;
    std::chrono::milliseconds pace_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    http::response<http::string_body> response_;
    int64_t count_ = 0;
};

// A client that sends one byte of a request's header every two seconds.
class SlowClient : public std::enable_shared_from_this<SlowClient> {
public:
    SlowClient(net::io_context& io, tcp::endpoint at, Clock::time_point until)
        : socket_(io), timer_(io), at_(at), until_(until) {}
    void Start() {
        socket_.async_connect(at_, [self = shared_from_this()](beast::error_code ec) {
            if (!ec) self->Trickle();
        });
    }

private:
    void Trickle() {
        static const std::string kHeader = "POST /Client/GetUserData HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        if (Clock::now() >= until_ || sent_ >= kHeader.size()) return;
        net::async_write(socket_, net::buffer(kHeader.data() + sent_++, 1),
                         [self = shared_from_this()](beast::error_code ec, size_t) {
                             if (ec) return;  // the server closed it at its deadline
                             self->timer_.expires_after(std::chrono::seconds(2));
                             self->timer_.async_wait([self](beast::error_code) { self->Trickle(); });
                         });
    }
    tcp::socket socket_;
    net::steady_timer timer_;
    tcp::endpoint at_;
    Clock::time_point until_;
    size_t sent_ = 0;
};

json Post(int port, const std::string& call, const json& body, const std::string& ticket = "") {
    net::io_context io;
    beast::tcp_stream stream(io);
    stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
    http::request<http::string_body> req{http::verb::post, "/Client/" + call, 11};
    req.set(http::field::host, "127.0.0.1");
    if (!ticket.empty()) req.set("X-Authorization", ticket);
    req.body() = body.dump();
    req.prepare_payload();
    http::write(stream, req);
    beast::flat_buffer buffer;
    http::response<http::string_body> res;
    http::read(stream, buffer, res);
    return json::parse(res.body());
}

// Runs the clients `start` makes on `threads` threads until every one has stopped.
void RunClients(int threads, const std::function<void(net::io_context&)>& start) {
    net::io_context io;
    start(io);
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) pool.emplace_back([&io] { io.run(); });
    for (auto& t : pool) t.join();
}

void BM_ThousandKeepAliveWriters(benchmark::State& state) {
    // 1,000 writers, 70 slow clients, the pages' clients and the service's own sockets.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, 8192);
    setrlimit(RLIMIT_NOFILE, &files);

    const auto dir =
        std::filesystem::temp_directory_path() / ("valdrune-bench-connections-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    vd::server::ServiceOptions options;
    options.config = vd::server::ServerConfig::Defaults();
    options.config.socialProviderKey = "bench-secret-bench-secret-bench-secret-0";
    options.config.requestsPerMinutePerAccount = 0;
    options.config.requestsPerMinutePerAddress = 0;
    options.storeAddress = "sqlite:" + (dir / "store.db").string();
    vd::server::ValdruneService service(options);
    if (vd::Status started = service.Start(); !started) {
        state.SkipWithError(started.error().c_str());
        return;
    }
    const int port = service.Port();
    const tcp::endpoint at(net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
    std::vector<std::string> tickets;
    for (int i = 0; i < kWriters; ++i)
        tickets.push_back(Post(port, "LoginWithCustomID",
                               {{"TitleId", "VLDRN"},
                                {"CustomId", "bench-writer-" + std::to_string(i)},
                                {"CreateAccount", true}})["data"]["SessionTicket"]);

    auto writers = [&](Tally& tally, std::chrono::milliseconds pace) {
        const auto until =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kSeconds));
        RunClients(4, [&](net::io_context& io) {
            for (int i = 0; i < kSlowClients; ++i) std::make_shared<SlowClient>(io, at, until)->Start();
            for (int i = 0; i < kWriters; ++i)
                std::make_shared<Client>(
                    io, at, "/Client/UpdatePlayerStatistics", tickets[static_cast<size_t>(i)],
                    [i](int64_t n) {
                        // Each writer walks its own band of the allowed levels.
                        return json{
                            {"Statistics", json::array({{{"StatisticName", "VALDRUNE"}, {"Value", (i + n) % 20}}})}}
                            .dump();
                    },
                    tally, until, pace)
                    ->Start();
        });
    };
    for (auto _ : state) {
        Tally paced, flat, pages;
        writers(paced, std::chrono::milliseconds(100));
        writers(flat, std::chrono::milliseconds(0));
        const auto pagesUntil = Clock::now() + std::chrono::seconds(3);
        RunClients(2, [&](net::io_context& io) {
            for (int i = 0; i < kPageClients; ++i)
                std::make_shared<Client>(
                    io, at, "/Client/GetLeaderboard", tickets[static_cast<size_t>(i)],
                    [i](int64_t n) {
                        return json{{"StatisticName", "VALDRUNE"},
                                    {"StartPosition", ((i * 37 + n * 101) % 10) * 100},
                                    {"MaxResultsCount", 100}}
                            .dump();
                    },
                    pages, pagesUntil)
                    ->Start();
        });
        const double p99 = paced.At(0.99);
        state.counters["writers"] = kWriters;
        state.counters["slow_clients"] = kSlowClients;
        state.counters["paced_writes_per_s"] = static_cast<double>(paced.ms.size()) / kSeconds;
        state.counters["paced_p50_ms"] = paced.At(0.5);
        state.counters["paced_p99_ms"] = p99;
        state.counters["paced_max_ms"] = paced.At(1.0);
        state.counters["paced_errors"] = static_cast<double>(paced.errors);
        state.counters["flat_out_writes_per_s"] = static_cast<double>(flat.ms.size()) / kSeconds;
        state.counters["flat_out_p99_ms"] = flat.At(0.99);
        state.counters["flat_out_errors"] = static_cast<double>(flat.errors);
        state.counters["page_clients"] = kPageClients;
        state.counters["pages_per_s"] = static_cast<double>(pages.ms.size()) / 3.0;
        state.counters["page_p99_ms"] = pages.At(0.99);
        state.counters["page_errors"] = static_cast<double>(pages.errors);
        std::cout << "GOAL 1,000 keep-alive writers, one write each per 100 ms (+70 slow clients), answered "
                     "within 100 ms at p99: "
                  << (p99 <= 100 && paced.errors == 0 ? "met" : "NOT MET") << " (p99 " << p99 << " ms, " << paced.errors
                  << " errors, " << static_cast<int64_t>(paced.ms.size() / kSeconds) << " writes/s on "
                  << std::thread::hardware_concurrency() << " CPUs)\n";
    }
    service.Stop();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ThousandKeepAliveWriters)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
