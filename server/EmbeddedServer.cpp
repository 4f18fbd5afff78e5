#include "server/EmbeddedServer.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "server/Crypto.h"
#include "server/SocialToken.h"
#include "server/ValdruneService.h"

namespace vd::server {
namespace {

// Whether a store's failure to open says its file is damaged (rather than busy or unreadable).
bool LooksDamaged(const std::string& error) {
    for (const char* sign : {"file is not a database", "malformed", "corrupt"})
        if (error.find(sign) != std::string::npos) return true;
    return false;
}

// The moment as "20270104-131500" (UTC), for the name of a file moved aside.
std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

struct EmbeddedServer::Impl {
    EmbeddedServerOptions options;
    std::unique_ptr<ValdruneService> service;
    ServerConfig config;
    std::string resetNotice;
};

EmbeddedServer::EmbeddedServer(EmbeddedServerOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

EmbeddedServer::~EmbeddedServer() { Stop(); }

vd::Status EmbeddedServer::Start() {
    if (impl_->service) return vd::Fail("the embedded back-end is already running");
    const EmbeddedServerOptions& o = impl_->options;
    if (o.sqlitePath.empty()) return vd::Fail("the embedded back-end needs a SQLite file path");
    try {
        const std::string dir =
            o.dataDir.empty() ? std::filesystem::path(o.sqlitePath).parent_path().string() : o.dataDir;
        impl_->config =
            ServerConfig::Load(o.configPath, (std::filesystem::path(dir) / "social-provider.key").string());
    } catch (const std::exception& e) {
        return vd::Fail(std::string("the embedded back-end's settings: ") + e.what());
    }
    if (!o.titleId.empty()) impl_->config.titleId = o.titleId;
    // A game process needs few workers; idle keep-alive connections close quickly.
    impl_->config.threads = std::min(impl_->config.threads, 8);
    impl_->config.keepAliveSeconds = std::min(impl_->config.keepAliveSeconds, 2);
    ServiceOptions so;
    so.config = impl_->config;
    so.storeAddress = "sqlite:" + o.sqlitePath;
    so.http.host = o.host;
    so.http.port = o.port;
    so.http.logLine = o.logLine;
    so.clock = o.clockMs;
    // The game's own analytics log is analytics.jsonl beside it; the back-end's copy is apart.
    const std::string dir =
        o.dataDir.empty() ? std::filesystem::path(o.sqlitePath).parent_path().string() : o.dataDir;
    so.analyticsPath = (std::filesystem::path(dir) / "server-analytics.jsonl").string();
    auto service = std::make_unique<ValdruneService>(so);
    vd::Status started = service->Start();
    if (!started && LooksDamaged(started.error()) && std::filesystem::exists(o.sqlitePath)) {
        // A damaged store would keep online off on every start: it is moved aside (kept for
        // whoever wants to look at it) and a new one started, and the game tells the player.
        const std::string aside = o.sqlitePath + ".damaged-" + Stamp();
        std::error_code ec;
        std::filesystem::rename(o.sqlitePath, aside, ec);
        if (ec)
            return vd::Fail("the embedded back-end's store is damaged and cannot be moved aside: " +
                            ec.message());
        for (const char* side : {"-wal", "-shm"})
            std::filesystem::rename(o.sqlitePath + side, aside + side, ec);
        impl_->resetNotice = "the store " + o.sqlitePath + " was damaged (" + started.error() +
                             "); it is kept as " + aside + " and online starts afresh";
        service = std::make_unique<ValdruneService>(so);
        started = service->Start();
    }
    if (!started) return vd::Fail("the embedded back-end did not start: " + started.error());
    impl_->service = std::move(service);
    return vd::Ok();
}

const std::string& EmbeddedServer::ResetNotice() const { return impl_->resetNotice; }

bool EmbeddedServer::Running() const { return impl_->service != nullptr; }
int EmbeddedServer::Port() const { return impl_->service ? impl_->service->Port() : 0; }
std::string EmbeddedServer::BaseUrl() const {
    return "http://" + impl_->options.host + ":" + std::to_string(Port());
}
std::string EmbeddedServer::TitleId() const { return impl_->config.titleId; }

std::string EmbeddedServer::LegacySocialIdentity() {
    std::string name = "player";
    if (const char* user = std::getenv("USER"); user && *user) name = user;
    else if (const char* login = ::getlogin(); login && *login) name = login;
    return "sim-" + crypto::Hex(crypto::Sha256("valdrune-social:" + name)).substr(0, 24);
}

bool EmbeddedServer::MoveSocialIdentity(const std::string& from, const std::string& to) {
    return impl_->service && impl_->service->MoveSocialIdentity(from, to);
}

std::string EmbeddedServer::IssueSocialToken(const std::string& subject, int64_t lifetimeSeconds) const {
    const int64_t now = impl_->options.clockMs ? impl_->options.clockMs()
                                               : std::chrono::duration_cast<std::chrono::milliseconds>(
                                                     std::chrono::system_clock::now().time_since_epoch())
                                                     .count();
    return vd::server::IssueSocialToken(impl_->config.socialProviderKey, subject, now, lifetimeSeconds);
}

void EmbeddedServer::Stop() {
    // Lets the destructor call Stop again after an explicit Stop.
    if (!impl_->service) return;
    impl_->service->Stop();
    impl_->service.reset();
}

}  // namespace vd::server
