/*
 * Runs a ValdruneService inside the calling process, turning EmbeddedServerOptions into the
 * settings it needs. Start loads the configuration, applies the overrides and limits, and keeps
 * the service once it has started; a non-null impl_->service is what the other methods take as
 * running. Stop clears it but leaves the options and loaded configuration, so Start can be called
 * again.
 */
#include "server/EmbeddedServer.h"

#include <chrono>
#include <filesystem>

#include "server/SocialToken.h"
#include "server/ValdruneService.h"

namespace vd::server {

struct EmbeddedServer::Impl {
    EmbeddedServerOptions options;
    std::unique_ptr<ValdruneService> service;
    ServerConfig config;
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
        // Without a dataDir the secret goes beside the store: "/a/b.db" gives
        // "/a/social-token.secret".
        const std::string dir =
            o.dataDir.empty() ? std::filesystem::path(o.sqlitePath).parent_path().string() : o.dataDir;
        impl_->config =
            ServerConfig::Load(o.configPath, (std::filesystem::path(dir) / "social-token.secret").string());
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
    // Held in a local until it has started: on failure it is destroyed on return, impl_->service
    // stays null and Start can be tried again.
    auto service = std::make_unique<ValdruneService>(std::move(so));
    if (vd::Status started = service->Start(); !started)
        return vd::Fail("the embedded back-end did not start: " + started.error());
    impl_->service = std::move(service);
    return vd::Ok();
}

bool EmbeddedServer::Running() const { return impl_->service != nullptr; }
// Gives 0 when stopped, so BaseUrl names a real port only while the service runs.
int EmbeddedServer::Port() const { return impl_->service ? impl_->service->Port() : 0; }
std::string EmbeddedServer::BaseUrl() const {
    return "http://" + impl_->options.host + ":" + std::to_string(Port());
}
std::string EmbeddedServer::TitleId() const { return impl_->config.titleId; }
std::string EmbeddedServer::SocialTokenSecret() const { return impl_->config.socialTokenSecret; }

std::string EmbeddedServer::IssueSocialToken(const std::string& subject, int64_t lifetimeSeconds) const {
    // Takes the time from the same source as the service; a token stamped by the system clock
    // could look expired to a server running on its own clockMs.
    const int64_t now = impl_->options.clockMs ? impl_->options.clockMs()
                                               : std::chrono::duration_cast<std::chrono::milliseconds>(
                                                     std::chrono::system_clock::now().time_since_epoch())
                                                     .count();
    // The qualified name picks the free function; the bare name would find this member instead.
    return vd::server::IssueSocialToken(impl_->config.socialTokenSecret, subject, now, lifetimeSeconds);
}

void EmbeddedServer::Stop() {
    // Lets the destructor call Stop again after an explicit Stop.
    if (!impl_->service) return;
    impl_->service->Stop();
    impl_->service.reset();
}

}  // namespace vd::server
