#include "ServerTestKit.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>

namespace vd::server::test {
namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "valdrune-server-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

namespace {
// Binding to port 0 makes the kernel pick an unused port, and getsockname reads back which one it
// was.
int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    const int port = ntohs(a.sin_port);
    close(s);
    return port;
}

std::string FindPostgresBin() {
    // The Debian packages keep the server binaries out of PATH.
    std::vector<fs::path> candidates;
    std::error_code ec;
    if (fs::is_directory("/usr/lib/postgresql", ec))
        for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec))
            candidates.push_back(entry.path() / "bin");
    // Sorting through reverse iterators puts the greatest path first, so with folders 15 and 16
    // the binaries of 16 are tried first.
    std::sort(candidates.rbegin(), candidates.rend());
    for (const fs::path& dir : candidates)
        if (fs::exists(dir / "initdb", ec) && fs::exists(dir / "pg_ctl", ec)) return dir.string();
    return {};
}

int Run(const std::string& command) { return std::system(command.c_str()); }
}  // namespace

// The cluster is built on the first call and destroyed at program exit. A failed set-up is not
// tried again: later callers see the same Why().
PostgresCluster& PostgresCluster::Instance() {
    static PostgresCluster cluster;
    return cluster;
}

PostgresCluster::PostgresCluster() {
    bin_ = FindPostgresBin();
    if (bin_.empty()) {
        why_ = "PostgreSQL is not installed (no initdb/pg_ctl under /usr/lib/postgresql/*/bin)";
        return;
    }
    std::string pattern = (fs::temp_directory_path() / "valdrune-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        why_ = "cannot make a temporary folder for the cluster";
        return;
    }
    dir_ = pattern;
    port_ = FreePort();
    // initdb refuses to run as root; the cluster then belongs to the nobody user.
    const bool root = geteuid() == 0;
    const std::string as = root ? "runuser -u nobody -- " : "";
    // mkdtemp makes a folder only its owner can enter, so nobody must own it before initdb writes
    // there.
    if (root) Run("chown nobody " + dir_);
    const std::string data = dir_ + "/data";
    // Trust authentication is why the addresses from NewDatabase carry no password.
    if (Run(as + bin_ + "/initdb -D " + data + " -A trust -U valdrune --no-sync >" + dir_ + "/initdb.log 2>&1") != 0) {
        why_ = "initdb failed (see " + dir_ + "/initdb.log)";
        return;
    }
    const std::string opts = "-c listen_addresses=127.0.0.1 -c port=" + std::to_string(port_) +
                             " -c unix_socket_directories=" + dir_ + " -c fsync=on -c max_connections=200";
    // With -w, pg_ctl returns once the server is ready, so createdb can connect right after.
    if (Run(as + bin_ + "/pg_ctl -D " + data + " -o \"" + opts + "\" -l " + dir_ + "/server.log -w start >/dev/null") !=
        0) {
        why_ = "pg_ctl start failed (see " + dir_ + "/server.log)";
        return;
    }
    // Reached only when each step worked; every earlier return leaves a reason in why_.
    available_ = true;
}

PostgresCluster::~PostgresCluster() {
    // An empty dir_ means the constructor stopped before making a folder, so there is nothing to
    // stop or remove.
    if (dir_.empty()) return;
    const std::string as = geteuid() == 0 ? "runuser -u nobody -- " : "";
    // Immediate mode skips the clean shutdown, since the data is deleted next.
    if (available_) Run(as + bin_ + "/pg_ctl -D " + dir_ + "/data -m immediate -w stop >/dev/null 2>&1");
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

RedisServer& RedisServer::Instance() {
    static RedisServer server;
    return server;
}

RedisServer::RedisServer() {
    const char* bin = "/usr/bin/redis-server";
    if (!fs::exists(bin)) {
        why_ = "redis-server is not installed";
        return;
    }
    std::string pattern = (fs::temp_directory_path() / "valdrune-redis-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        why_ = "cannot make a temporary folder for redis-server";
        return;
    }
    dir_ = pattern;
    const std::string socket = dir_ + "/redis.sock";
    pid_ = fork();
    if (pid_ == 0) {
        // No TCP port at all: nothing another engineer's test runs can collide with.
        execl(bin, "redis-server", "--port", "0", "--unixsocket", socket.c_str(), "--unixsocketperm", "700", "--save",
              "", "--appendonly", "no", "--dir", dir_.c_str(), "--logfile", (dir_ + "/redis.log").c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 200 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    if (!fs::exists(socket)) {
        why_ = "redis-server did not start (see " + dir_ + "/redis.log)";
        return;
    }
    address_ = "unix:" + socket;
}

RedisServer::~RedisServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

std::string PostgresCluster::NewDatabase() {
    // The counter keeps names apart within a process: process 4242 gets t4242_1, then t4242_2.
    const std::string name = "t" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
    const std::string as = geteuid() == 0 ? "runuser -u nobody -- " : "";
    if (Run(as + bin_ + "/createdb -h 127.0.0.1 -p " + std::to_string(port_) + " -U valdrune " + name) != 0)
        throw std::runtime_error("createdb failed");
    return "postgresql://valdrune@127.0.0.1:" + std::to_string(port_) + "/" + name;
}

std::string StoreName(const testing::TestParamInfo<StoreKind>& info) {
    switch (info.param) {
        case StoreKind::Sqlite: return "Sqlite";
        case StoreKind::Postgres: return "Postgres";
        case StoreKind::PostgresRedis: return "PostgresRedis";
    }
    return "Unknown";
}

ServerConfig TestConfig() {
    ServerConfig c = ServerConfig::Defaults();
    c.socialProviderKey = "test-provider-key-test-provider-key-0123";
    if (c.countryCodes.empty()) c.countryCodes = {"US", "FR", "DE", "VN"};
    c.threads = 16;
    return c;
}

Backend::Backend(StoreKind kind, ServerConfig config) : config_(std::move(config)) {
    dir_ = std::make_unique<TempDir>();
    if (kind == StoreKind::Sqlite) {
        store_ = "sqlite:" + dir_->Path() + "/store.db";
    } else {
        PostgresCluster& pg = PostgresCluster::Instance();
        if (!pg.Available()) {
            std::cout << "[  SKIP    ] PostgreSQL tests skipped: " << pg.Why() << "\n";
            return;
        }
        if (kind == StoreKind::PostgresRedis) {
            if (!RedisServer::Instance().Available()) {
                std::cout << "[  SKIP    ] Redis tests skipped: " << RedisServer::Instance().Why() << "\n";
                return;
            }
            ranks_ = RedisServer::Instance().Address();
        }
        store_ = pg.NewDatabase();
    }
    Restart();
}

Backend::~Backend() {
    if (service_) service_->Stop();
}

void Backend::Restart() {
    if (service_) service_->Stop();
    service_.reset();
    ServiceOptions o;
    o.config = config_;
    o.storeAddress = store_;
    o.rankEngine = ranks_;
    o.clock = [this] { return nowMs.load(); };
    o.http.trustedProxies = trustedProxies;
    o.adminToken = adminToken;
    o.analyticsPath = AnalyticsPath();
    // Storage failures are shown, so a failing test says why.
    o.http.logLine = [this](const std::string& line) {
        if (line.find("storage_error") != std::string::npos) std::cerr << line << "\n";
        std::lock_guard lock(logMutex_);
        log_.push_back(line);
    };
    service_ = std::make_unique<ValdruneService>(std::move(o));
    if (vd::Status started = service_->Start(); !started)
        throw std::runtime_error("the service did not start: " + started.error());
}

std::vector<std::string> Backend::LogLines() {
    std::lock_guard lock(logMutex_);
    return log_;
}

Answer Backend::CallRaw(const std::string& call, const std::string& body, const std::string& ticket) {
    httplib::Client client("127.0.0.1", Port());
    client.set_read_timeout(10, 0);
    client.set_tcp_nodelay(true);
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
    const std::string path = call.rfind('/', 0) == 0 ? call : "/Client/" + call;
    auto res = client.Post(path.c_str(), headers, body, "application/json");
    Answer a;
    if (!res) return a;
    a.status = res->status;
    a.body = json::parse(res->body, nullptr, false);
    return a;
}

Answer Backend::Call(const std::string& call, const json& body, const std::string& ticket) {
    return CallRaw(call, body.dump(), ticket);
}

std::pair<std::string, std::string> Backend::Login(const std::string& customId) {
    const Answer a =
        Call("LoginWithCustomID", {{"TitleId", config_.titleId}, {"CustomId", customId}, {"CreateAccount", true}});
    // ASSERT_EQ needs a void function, so a failed login is recorded here and two empty strings
    // are returned.
    EXPECT_EQ(a.status, 200) << a.body.dump();
    if (a.status != 200) return {};
    return {a.Data().at("PlayFabId").get<std::string>(), a.Data().at("SessionTicket").get<std::string>()};
}

}  // namespace vd::server::test
