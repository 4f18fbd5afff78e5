// valdrune-server: the game's back-end service (accounts, display names,
// statistics and leaderboards, player data) and its operator commands.
#include <pthread.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <mutex>

#include "server/OperatorCommands.h"
#include "server/ValdruneService.h"

namespace {
using namespace vd::server;

// An environment variable that is set but empty counts as unset; with neither usable, the
// directory is relative to the working directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/valdrune-server";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/valdrune-server";
    return ".valdrune-server";
}

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Cuts at the last colon so that IPv6 hosts keep theirs: "[::1]:8080" gives host ::1 and port
// 8080. On false, host and port may already have been changed, so the caller must not use them.
bool SplitListen(const std::string& listen, std::string& host, int& port) {
    const size_t colon = listen.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = listen.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    try {
        size_t used = 0;
        port = std::stoi(listen.substr(colon + 1), &used);
        // stoi stops at the first character that is not part of the number, so the count it read
        // must cover the whole tail: for "80a" it is 2 of 3 and the text is refused. An empty or
        // overlong number throws instead.
        return used == listen.size() - colon - 1 && port >= 0 && port <= 65535;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "valdrune-server: accounts, leaderboards and player data for Valdrune (POST /Client/<Call>)."};
    std::string listen = "127.0.0.1:8080", store, titleId, configPath, dataDir, tlsCert, tlsKey, webDir,
                calendar, ranks;
    std::vector<std::string> trustedProxies;
    std::string adminToken;
    bool quiet = false;
    app.add_option("--listen", listen,
                   "HOST:PORT to listen on (default 127.0.0.1:8080; port 0 picks a free one)");
    app.add_option("--store", store,
                   "sqlite:PATH or postgresql://... (default: SQLite in the data directory)");
    app.add_option("--title-id", titleId, "the title served (default: from the config)");
    app.add_option("--config", configPath, "settings file (default: server.json in the data directory)");
    app.add_option("--data-dir", dataDir,
                   "the server's data directory (default $XDG_DATA_HOME/valdrune-server)");
    app.add_option("--tls-cert", tlsCert, "PEM certificate: serve HTTPS instead of HTTP");
    app.add_option("--tls-key", tlsKey, "PEM private key of --tls-cert");
    app.add_option("--web", webDir, "serve the built browser game in DIR at / beside the API (make web)");
    app.add_option("--ranks", ranks,
                   "a PostgreSQL store's rank engine: redis://HOST:PORT or unix:/path/redis.sock");
    app.add_option("--event-calendar", calendar,
                   "the event calendar the event statistics follow (default: the game's catalogue)");
    app.add_option("--trusted-proxy", trustedProxies,
                   "CIDR of a reverse proxy whose X-Forwarded-For names the client (rate limits then count "
                   "per client); may be given several times")
        ->take_all();
    app.add_option("--admin-token", adminToken,
                   "serve the operator's console at /admin to this token (at least 16 characters; also "
                   "\"admin_token\" in the config file)");
    app.add_flag("--quiet", quiet, "no request log lines");
    CLI::App* migrate = app.add_subcommand("migrate", "create or upgrade the store's schema, then exit");
    CLI::App* stats = app.add_subcommand("stats", "accounts and rows per statistic");
    std::string resetName, exportId;
    CLI::App* reset =
        app.add_subcommand("reset-statistic", "archive a statistic's current version and start anew");
    reset->add_option("NAME", resetName, "the statistic")->required();
    CLI::App* exportPlayer =
        app.add_subcommand("export-player", "print everything kept about one player as JSON");
    exportPlayer->add_option("ID", exportId, "the player's PlayFabId")->required();
    app.require_subcommand(0, 1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    if (dataDir.empty()) dataDir = DefaultDataDir();
    if (configPath.empty()) configPath = dataDir + "/server.json";
    if (store.empty()) store = "sqlite:" + dataDir + "/valdrune-server.db";
    ServerConfig config;
    try {
        config = ServerConfig::Load(configPath, dataDir + "/social-provider.key");
        if (!calendar.empty()) config.LoadEventCalendar(calendar);
    } catch (const std::exception& e) {
        std::cerr << "valdrune-server: " << e.what() << "\n";
        return 2;
    }
    if (!titleId.empty()) config.titleId = titleId;

    if (migrate->parsed() || stats->parsed() || reset->parsed() || exportPlayer->parsed()) {
        try {
            auto opened = OpenPlayerStore(store);
            if (migrate->parsed()) return RunMigrate(*opened, std::cout);
            opened->Migrate();
            if (stats->parsed()) return RunStats(*opened, std::cout);
            if (reset->parsed())
                return RunResetStatistic(*opened, config, resetName, NowMs(), std::cout, std::cerr);
            return RunExportPlayer(*opened, exportId, std::cout, std::cerr);
        } catch (const std::exception& e) {
            std::cerr << "valdrune-server: " << e.what() << "\n";
            return 1;
        }
    }

    ServiceOptions options;
    if (!SplitListen(listen, options.http.host, options.http.port)) {
        std::cerr << "valdrune-server: --listen: expected HOST:PORT, not '" << listen << "'\n";
        return 2;
    }
    options.config = config;
    options.storeAddress = store;
    options.rankEngine = ranks;
    options.http.tlsCert = tlsCert;
    options.http.tlsKey = tlsKey;
    options.http.webDir = webDir;
    options.http.trustedProxies = trustedProxies;
    if (!adminToken.empty() && adminToken.size() < 16) {
        std::cerr << "valdrune-server: --admin-token: must be at least 16 characters (a long random text)\n";
        return 2;
    }
    options.adminToken = adminToken.empty() ? config.adminToken : adminToken;
    options.analyticsPath = dataDir + "/analytics.jsonl";
    static std::mutex logMutex;
    if (!quiet)
        options.http.logLine = [](const std::string& line) {
            std::lock_guard lock(logMutex);
            std::cout << line << '\n' << std::flush;
        };

    // SIGINT and SIGTERM are taken by this thread only, so the workers are never interrupted.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    ValdruneService service(std::move(options));
    if (vd::Status started = service.Start(); !started) {
        std::cerr << "valdrune-server: " << started.error() << "\n";
        return 1;
    }
    std::cerr << "valdrune-server: serving title " << config.titleId << " on "
              << (tlsCert.empty() ? "http" : "https") << "://" << listen.substr(0, listen.rfind(':')) << ":"
              << service.Port() << " (store "
              << (store.rfind("sqlite:", 0) == 0 ? store : std::string("postgresql")) << ")"
              << (webDir.empty() ? "" : ", the game from " + webDir + " at /") << "\n";
    int received = 0;
    sigwait(&signals, &received);
    std::cerr << "valdrune-server: stopping (finishing requests in flight)\n";
    service.Stop();
    std::cerr << "valdrune-server: stopped\n";
    return 0;
}
