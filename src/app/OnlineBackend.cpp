#include "app/OnlineBackend.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/BackendService.h"
#include "platform/Clock.h"
#include "platform/HttpLimits.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/OnlineSettings.h"
#include "platform/SocialSignIn.h"

#include "server/EmbeddedServer.h"

struct OnlineBackend::Embedded {
    std::unique_ptr<vd::server::EmbeddedServer> server;
};

OnlineBackend::OnlineBackend() : embedded_(std::make_unique<Embedded>()) {}
// Defined here because destroying the unique_ptr needs the full Embedded type.
OnlineBackend::~OnlineBackend() { Stop(); }

// An empty variable counts as unset. With only HOME=/home/player the store is
// /home/player/.local/share/valdrune/backend/backend.db.
std::string OnlineBackend::EmbeddedStorePath() {
    if (const std::string set = vd::OnlineSettings::EmbeddedStore(); !set.empty()) return set;
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.local/share";
    else base = ".";
    return base + "/valdrune/backend/backend.db";
}

vd::Status OnlineBackend::Start() {
    const std::string choice = vd::OnlineSettings::Backend();
    if (choice == "offline") {
        Stop();
        vd::BackendService::SetBaseUrl("");
        kind_ = "offline";
        return vd::Ok();
    }
    if (choice != "embedded") {
        Stop();
        vd::BackendService::SetBaseUrl(choice);
        vd::HttpLimits::SetTrustedCaFile(vd::OnlineSettings::CaFile());
        kind_ = "shared";
        return vd::Ok();
    }
    return StartEmbedded(EmbeddedStorePath());
}

vd::Status OnlineBackend::StartEmbedded(const std::string& storePath) {
    Stop();
    vd::BackendService::SetBaseUrl("");
    kind_ = "offline";
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(storePath).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    vd::server::EmbeddedServerOptions options;
    options.sqlitePath = storePath;
    options.dataDir = dir.string();
    options.titleId = vd::OnlineSettings::TitleId();
    // The service judges event windows by its own clock: give it the game's, so that a
    // tester's --clock inside a season is inside the season for the rankings too. The
    // game's clock is the device's wall clock; the service counts in UTC, so only the
    // shift the game applies to the real time is carried over.
    options.clockMs = [] {
        const int64_t shift = (vd::Clock::Now() - vd::Clock::RealNow()).TotalMilliseconds();
        const auto utc =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
        return static_cast<int64_t>(utc.count()) + shift;
    };
    auto server = std::make_unique<vd::server::EmbeddedServer>(options);
    if (vd::Status started = server->Start(); !started)
        return vd::Fail(started.error() + " (store " + storePath + "); the game runs offline");
    if (!server->ResetNotice().empty()) {
        vd::Log::Info("Online: " + server->ResetNotice());
        resetNotice_ = vd::Localization::GetTerm("Online_txtReset");
    }
    vd::BackendService::SetBaseUrl(server->BaseUrl());
    // Backups made before the social network was a party of its own hang on an identity made
    // from this machine's login name. The embedded store belongs to this user alone, so the
    // first device (data directory) of the user that signs up takes that account over, once;
    // a shared server never does this, since anyone could claim anyone's login name there.
    vd::server::EmbeddedServer* embedded = server.get();
    vd::SocialSignIn::SetSignedUp([embedded](const std::string& identity) {
        if (embedded->AdoptLegacySocialIdentity(identity))
            vd::Log::Info("Online: the backup of this machine's user moved to the new social identity");
    });
    embedded_->server = std::move(server);
    kind_ = "embedded";
    return vd::Ok();
}

void OnlineBackend::Stop() {
    vd::SocialSignIn::SetSignedUp({});
    if (embedded_ && embedded_->server) {
        embedded_->server->Stop();
        embedded_->server.reset();
        vd::BackendService::SetBaseUrl("");
    }
    kind_ = "offline";
}

std::string OnlineBackend::BaseUrl() const { return vd::BackendService::BaseUrl(); }
