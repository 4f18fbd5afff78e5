// The back-end service under load, on each store set-up (SQLite; PostgreSQL
// with its Redis rank engine), with 1,000,000 players who each have a
// "VALDRUNE" value, in three shapes of board (seeded straight into the store
// once and kept under the build folder, so later runs start in seconds):
//   even      3,000 levels with about 333 players each,
//   skewed    levels as a live game's: tens of thousands on each low level,
//   distinct  100,000 distinct values with about 10 players each.
// Measured on each:
//  - GetLeaderboard at random pages across the whole board (goal p99 <= 5 ms),
//  - GetLeaderboardAroundPlayer for random players (goal p99 <= 10 ms),
//  - UpdatePlayerStatistics from 1,000 keep-alive connections at once, each an
//    account of its own moving through its own band of levels, then all of
//    them through the same 50 values (goal >= 10,000 writes/s on SQLite and
//    >= 30,000/s on PostgreSQL, no errors, and afterwards every acknowledged
//    write is found in the store: lost_writes 0),
//  - the server's peak memory at 1,000,000 players (goal <= 200 MB).
// The real valdrune-server runs as a child process; the load comes from a small
// epoll client of our own that keeps one request in flight per connection and
// knows exactly which writes were acknowledged. Rate limits are switched off in
// the bench settings: all connections come from one address.
// Wall time: a few minutes once the seeded stores exist; the first run seeds
// them (per shape SQLite ~20 s, PostgreSQL ~40 s). The Redis of a run is its
// own, started empty, so the server rebuilds the board's sorted set at start.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "server/PlayerStore.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int64_t kPlayers = 1000000;
constexpr int kConnections = 1000;
constexpr int kBand = 50;  // the levels a writer moves through, one step per write
const std::string kDataDir = std::string(VALDRUNE_BUILD_DIR) + "/bench-data";

int64_t EvenLevel(int64_t i) { return (i * 7919) % 3000; }

// Exponentially fewer players per level (about 3% of everyone on each of the lowest levels).
int64_t SkewedLevel(int64_t i) {
    uint64_t x = static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ULL;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 29;
    const double u = static_cast<double>(x >> 11) / 9007199254740992.0;
    return std::min<int64_t>(2999, static_cast<int64_t>(-std::log1p(-u) * 30.0));
}

int64_t DistinctValue(int64_t i) { return (i * 7919) % 100000; }

struct Shape {
    const char* name;
    int64_t (*valueOf)(int64_t);
};
const Shape kShapes[] = {{"even", EvenLevel}, {"skewed", SkewedLevel}, {"distinct", DistinctValue}};

int Run(const std::string& command) { return std::system(command.c_str()); }

int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    const int port = ntohs(a.sin_port);
    close(s);
    return port;
}

// The PostgreSQL cluster of the benchmark, kept under the build folder between runs.
class BenchCluster {
public:
    BenchCluster() {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec))
            if (fs::exists(e.path() / "bin/pg_ctl")) bin_ = (e.path() / "bin").string();
        if (bin_.empty()) return;
        dir_ = kDataDir + "/pg";
        as_ = geteuid() == 0 ? "runuser -u nobody -- " : "";
        fs::create_directories(kDataDir);
        if (!fs::exists(dir_ + "/PG_VERSION")) {
            fs::create_directories(dir_);
            if (geteuid() == 0) Run("chown nobody " + kDataDir + " " + dir_);
            if (Run(as_ + bin_ + "/initdb -D " + dir_ + " -A trust -U valdrune >/dev/null 2>&1") != 0) return;
            for (const Shape& shape : kShapes)
                fs::remove(kDataDir + "/pg-" + shape.name + ".seeded", ec);  // a new cluster has no players yet
        }
        port_ = FreePort();
        const std::string opts = "-c listen_addresses=127.0.0.1 -c port=" + std::to_string(port_) +
                                 " -c unix_socket_directories=/tmp -c max_connections=300 -c shared_buffers=128MB";
        if (Run(as_ + bin_ + "/pg_ctl -D " + dir_ + " -o \"" + opts + "\" -l " + kDataDir +
                "/pg.log -w start >/dev/null") != 0)
            return;
        for (const Shape& shape : kShapes)
            Run(as_ + bin_ + "/createdb -h 127.0.0.1 -p " + std::to_string(port_) + " -U valdrune bench_" + shape.name +
                " >/dev/null 2>&1");
        url_ = "postgresql://valdrune@127.0.0.1:" + std::to_string(port_) + "/bench_";
    }
    ~BenchCluster() {
        if (!url_.empty()) Run(as_ + bin_ + "/pg_ctl -D " + dir_ + " -m fast -w stop >/dev/null 2>&1");
    }
    // The database of one shape.
    std::string Url(const Shape& shape) const { return url_.empty() ? url_ : url_ + shape.name; }
    bool Running() const { return !url_.empty(); }

private:
    std::string bin_, dir_, as_, url_;
    int port_ = 0;
};

// The benchmark's own redis-server on a unix socket in a temporary folder, stopped at the end.
class BenchRedis {
public:
    BenchRedis() {
        if (!fs::exists("/usr/bin/redis-server")) return;
        char pattern[] = "/tmp/valdrune-bench-redis-XXXXXX";
        dir_ = mkdtemp(pattern);
        const std::string socket = dir_ + "/redis.sock";
        pid_ = fork();
        if (pid_ == 0) {
            execl("/usr/bin/redis-server", "redis-server", "--port", "0", "--unixsocket", socket.c_str(),
                  "--unixsocketperm", "700", "--save", "", "--appendonly", "no", "--logfile",
                  (dir_ + "/redis.log").c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 200 && !fs::exists(socket); ++i) usleep(25000);
        if (fs::exists(socket)) address_ = "unix:" + socket;
    }
    ~BenchRedis() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    const std::string& Address() const { return address_; }

private:
    std::string dir_, address_;
    pid_t pid_ = -1;
};

// Seeds the 1,000,000 players once; a marker file says the store is complete.
bool EnsureSeeded(const std::string& store, const std::string& marker, const Shape& shape) {
    if (fs::exists(marker)) return true;
    try {
        auto s = vd::server::OpenPlayerStore(store);
        s->Migrate();
        s->Seed("VALDRUNE", kPlayers, shape.valueOf);
        std::ofstream(marker) << kPlayers << "\n";
        return true;
    } catch (const std::exception& e) {
        fprintf(stderr, "bench_server: seeding %s failed: %s\n", store.c_str(), e.what());
        return false;
    }
}

class ServerChild {
public:
    ServerChild(const std::string& store, const std::string& ranks, const std::string& dir) : port_(FreePort()) {
        std::ofstream(dir + "/server.json")
            << R"({"statistics":[{"name":"VALDRUNE","kind":"set","min":0,"max":2000000000}],
            "limits":{"threads":1100,"requests_per_minute_per_account":0,"requests_per_minute_per_address":0}})";
        pid_ = fork();
        if (pid_ == 0) {
            const std::string listen = "127.0.0.1:" + std::to_string(port_);
            freopen((dir + "/server.log").c_str(), "w", stderr);
            if (ranks.empty())
                execl(VALDRUNE_SERVER_BIN, "valdrune-server", "--data-dir", dir.c_str(), "--store", store.c_str(),
                      "--listen", listen.c_str(), "--quiet", static_cast<char*>(nullptr));
            else
                execl(VALDRUNE_SERVER_BIN, "valdrune-server", "--data-dir", dir.c_str(), "--store", store.c_str(),
                      "--ranks", ranks.c_str(), "--listen", listen.c_str(), "--quiet", static_cast<char*>(nullptr));
            _exit(127);
        }
        // A start rebuilds the rank engine's set of 1,000,000 players: allow it a minute.
        for (int i = 0; i < 1200; ++i) {
            httplib::Client c("127.0.0.1", port_);
            if (auto r = c.Post("/Client/GetPlayerProfile", "{}", "application/json")) return;
            usleep(50000);
        }
    }
    ~ServerChild() {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    int Port() const { return port_; }
    // CPU seconds the server process has used so far (user + system).
    double CpuSeconds() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string f;
        double ticks = 0;
        for (int i = 3; i <= 15 && fields >> f; ++i)
            if (i == 14 || i == 15) ticks += std::stod(f);
        return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    // Peak resident memory of the server process, in MB.
    double PeakMb() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
        return -1;
    }

private:
    pid_t pid_ = -1;
    int port_;
};

json Post(httplib::Client& c, const std::string& call, const json& body, const std::string& ticket = "") {
    httplib::Headers h;
    if (!ticket.empty()) h.emplace("X-Authorization", ticket);
    auto r = c.Post(("/Client/" + call).c_str(), h, body.dump(), "application/json");
    return r ? json::parse(r->body, nullptr, false) : json();
}

void Percentiles(benchmark::State& state, std::vector<double>& ms, const char* prefix) {
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
    state.counters[std::string(prefix) + "_p50_ms"] = at(0.5);
    state.counters[std::string(prefix) + "_p99_ms"] = at(0.99);
}

// One connection of the load tool: an account, its ticket, one request in flight.
struct Conn {
    int fd = -1;
    std::string ticket;
    int64_t base = 0;   // the account's value before the run
    int64_t first = 0;  // the lowest level of the writer's band
    int64_t acked = 0;  // writes answered 200
    int64_t sentValue = 0;
    std::string out, in;
    size_t written = 0;
    bool busy = false;
};

std::string Request(const Conn& c, int64_t value) {
    const std::string body = R"({"Statistics":[{"StatisticName":"VALDRUNE","Value":)" + std::to_string(value) + "}]}";
    return "POST /Client/UpdatePlayerStatistics HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
           "application/json\r\n"
           "X-Authorization: " +
           c.ticket + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Complete responses at the front of `in`: returns the status of one, or 0 when incomplete.
int TakeResponse(std::string& in) {
    const size_t end = in.find("\r\n\r\n");
    if (end == std::string::npos) return 0;
    size_t length = 0;
    const size_t cl = in.find("Content-Length: ");
    if (cl != std::string::npos && cl < end) length = std::stoul(in.substr(cl + 16));
    if (in.size() < end + 4 + length) return 0;
    const int status = std::atoi(in.c_str() + 9);
    in.erase(0, end + 4 + length);
    return status;
}

struct LoadResult {
    double seconds = 0;
    int64_t ok = 0, errors = 0;
};

// Every connection posts value base+1, base+2, ... one at a time until `seconds` pass.
LoadResult Load(int port, std::vector<Conn>& conns, double seconds) {
    const int ep = epoll_create1(0);
    for (size_t i = 0; i < conns.size(); ++i) {
        Conn& c = conns[i];
        c.fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(c.fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) continue;
        int yes = 1;
        setsockopt(c.fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        fcntl(c.fd, F_SETFL, O_NONBLOCK);
        epoll_event ev{};
        ev.events = EPOLLIN | EPOLLOUT | EPOLLET;
        ev.data.u64 = i;
        epoll_ctl(ep, EPOLL_CTL_ADD, c.fd, &ev);
    }
    LoadResult r;
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration<double>(seconds);
    auto send = [&](Conn& c) {
        while (c.written < c.out.size()) {
            const ssize_t n = ::send(c.fd, c.out.data() + c.written, c.out.size() - c.written, MSG_NOSIGNAL);
            if (n <= 0) return;
            c.written += static_cast<size_t>(n);
        }
    };
    auto next = [&](Conn& c) {
        if (Clock::now() >= deadline) {
            c.busy = false;
            return;
        }
        c.sentValue = c.first + c.acked % kBand;
        c.out = Request(c, c.sentValue);
        c.written = 0;
        c.busy = true;
        send(c);
    };
    for (Conn& c : conns)
        if (c.fd >= 0) next(c);
    std::vector<epoll_event> events(1024);
    char buf[8192];
    for (;;) {
        const bool anyBusy = std::any_of(conns.begin(), conns.end(), [](const Conn& c) { return c.busy; });
        if (!anyBusy) break;
        const int n = epoll_wait(ep, events.data(), static_cast<int>(events.size()), 100);
        for (int k = 0; k < n; ++k) {
            Conn& c = conns[events[k].data.u64];
            if (events[k].events & EPOLLOUT) send(c);
            for (;;) {
                const ssize_t got = recv(c.fd, buf, sizeof buf, 0);
                if (got <= 0) break;
                c.in.append(buf, static_cast<size_t>(got));
            }
            while (const int status = TakeResponse(c.in)) {
                if (status == 200) {
                    ++c.acked;
                    ++r.ok;
                } else {
                    ++r.errors;
                }
                next(c);
            }
        }
        if (Clock::now() > deadline + std::chrono::seconds(20)) break;  // a stuck server
    }
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (Conn& c : conns) {
        if (c.busy) ++r.errors;  // never answered
        close(c.fd);
    }
    close(ep);
    return r;
}

// Writes from every connection until `seconds` pass; returns the lost writes counted afterwards.
int64_t WritePhase(benchmark::State& state, httplib::Client& c, int port, std::vector<Conn>& conns,
                   const std::string& prefix) {
    const LoadResult load = Load(port, conns, 5.0);
    state.counters[prefix + "writes_per_s"] = static_cast<double>(load.ok) / load.seconds;
    state.counters[prefix + "write_errors"] = static_cast<double>(load.errors);
    int64_t lost = 0;
    for (Conn& k : conns) {
        const json s = Post(c, "GetPlayerStatistics", {{"StatisticNames", {"VALDRUNE"}}}, k.ticket);
        const int64_t stored = s["data"]["Statistics"].empty() ? 0 : s["data"]["Statistics"][0]["Value"].get<int64_t>();
        if (stored != (k.acked > 0 ? k.first + (k.acked - 1) % kBand : k.base)) ++lost;
        k.base = stored;
        k.acked = 0;
        k.in.clear();
    }
    state.counters[prefix + "lost_writes"] = static_cast<double>(lost);
    return lost;
}

void ServerUnderLoad(benchmark::State& state, const std::string& store, const std::string& ranks,
                     const std::string& marker, const Shape& shape) {
    if (!EnsureSeeded(store, marker, shape)) {
        state.SkipWithError("the store could not be seeded");
        return;
    }
    char pattern[] = "/tmp/valdrune-bench-server-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    {
        ServerChild server(store, ranks, dir);
        httplib::Client c("127.0.0.1", server.Port());
        c.set_keep_alive(true);
        c.set_tcp_nodelay(true);
        c.set_read_timeout(30, 0);
        const json login =
            Post(c, "LoginWithCustomID", {{"TitleId", "VLDRN"}, {"CustomId", "bench-reader"}, {"CreateAccount", true}});
        const std::string ticket = login["data"].value("SessionTicket", "");
        if (ticket.empty()) {
            state.SkipWithError("the server did not answer the log-in");
            return;
        }
        std::mt19937_64 rng(7);
        for (auto _ : state) {
            std::vector<double> pages, around;
            int64_t badRows = 0;
            for (int i = 0; i < 2000; ++i) {
                const int64_t start = static_cast<int64_t>(rng() % (kPlayers / 100)) * 100;
                const auto t0 = Clock::now();
                const json page =
                    Post(c, "GetLeaderboard",
                         {{"StatisticName", "VALDRUNE"}, {"StartPosition", start}, {"MaxResultsCount", 100}}, ticket);
                pages.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                const json& rows = page["data"]["Leaderboard"];
                if (rows.size() != 100 || rows[0]["Position"] != start) ++badRows;
            }
            for (int i = 0; i < 1000; ++i) {
                char id[32];
                std::snprintf(id, sizeof id, "5EED%012llX", static_cast<unsigned long long>(rng() % kPlayers));
                const auto t0 = Clock::now();
                const json rows = Post(c, "GetLeaderboardAroundPlayer",
                                       {{"StatisticName", "VALDRUNE"}, {"PlayFabId", id}, {"MaxResultsCount", 10}},
                                       ticket)["data"]["Leaderboard"];
                around.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (rows.size() != 10) ++badRows;
            }
            Percentiles(state, pages, "page");
            Percentiles(state, around, "around");
            state.counters["bad_pages"] = static_cast<double>(badRows);

            // 1,000 writers, each its own account and keep-alive connection.
            std::vector<Conn> conns(kConnections);
            for (int k = 0; k < kConnections; ++k) {
                const json l = Post(
                    c, "LoginWithCustomID",
                    {{"TitleId", "VLDRN"}, {"CustomId", "bench-writer-" + std::to_string(k)}, {"CreateAccount", true}});
                conns[k].ticket = l["data"].value("SessionTicket", "");
                const json st = Post(c, "GetPlayerStatistics", json::object(), conns[k].ticket);
                for (const json& v : st["data"]["Statistics"])
                    if (v["StatisticName"] == "VALDRUNE") conns[k].base = v["Value"];
                // Players stand at different levels of the board, as on a real one: writer k moves
                // within its own band of levels, so 1,000 writers do not climb the same values in step.
                conns[k].first = (k * 97) % 2950;
            }
            const double cpuBefore = server.CpuSeconds();
            WritePhase(state, c, server.Port(), conns, "");
            // What one write costs the server, whatever else the machine is busy with.
            state.counters["server_cpu_us_per_write"] =
                (server.CpuSeconds() - cpuBefore) * 1e6 / std::max(1.0, state.counters["writes_per_s"].value * 5.0);
            // Then every writer through the same 50 values at once.
            for (Conn& k : conns) k.first = 10;
            WritePhase(state, c, server.Port(), conns, "shared_");
            state.counters["server_peak_mb"] = server.PeakMb();
            // One line per set-up and shape for make bench's summary of the goals.
            const double minWrites = ranks.empty() ? 10000 : 30000;
            auto counter = [&](const char* name) { return state.counters[name].value; };
            const bool met = counter("page_p99_ms") <= 5 && counter("around_p99_ms") <= 10 &&
                             counter("writes_per_s") >= minWrites && counter("shared_writes_per_s") >= minWrites &&
                             counter("write_errors") == 0 && counter("shared_write_errors") == 0 &&
                             counter("lost_writes") == 0 && counter("shared_lost_writes") == 0 &&
                             counter("bad_pages") == 0 && counter("server_peak_mb") <= 200;
            std::printf(
                "GOAL server %s/%s: page p99 %.1f ms (<= 5), around p99 %.1f ms (<= 10), writes %.0f/s and "
                "%.0f/s sharing 50 values (>= %.0f), errors %.0f, lost %.0f, peak %.0f MB (<= 200): %s\n",
                ranks.empty() ? "sqlite" : "postgresql+redis", shape.name, counter("page_p99_ms"),
                counter("around_p99_ms"), counter("writes_per_s"), counter("shared_writes_per_s"), minWrites,
                counter("write_errors") + counter("shared_write_errors"),
                counter("lost_writes") + counter("shared_lost_writes"), counter("server_peak_mb"),
                met ? "met" : "MISSED");
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void BM_ServerSqlite(benchmark::State& state) {
    const Shape& shape = kShapes[state.range(0)];
    state.SetLabel(shape.name);
    fs::create_directories(kDataDir);
    const std::string file = kDataDir + "/players-1m-" + shape.name + ".db";
    ServerUnderLoad(state, "sqlite:" + file, "", file + ".seeded", shape);
}

void BM_ServerPostgresRedis(benchmark::State& state) {
    const Shape& shape = kShapes[state.range(0)];
    state.SetLabel(shape.name);
    BenchCluster cluster;
    if (!cluster.Running()) {
        state.SkipWithError("PostgreSQL is not installed");
        return;
    }
    BenchRedis redis;
    if (redis.Address().empty()) {
        state.SkipWithError("redis-server is not installed");
        return;
    }
    ServerUnderLoad(state, cluster.Url(shape), redis.Address(), kDataDir + "/pg-" + shape.name + ".seeded", shape);
}

}  // namespace

// Arguments: 0 even, 1 skewed, 2 distinct.
BENCHMARK(BM_ServerSqlite)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ServerPostgresRedis)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
