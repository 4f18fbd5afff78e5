// One running back-end: the store opened and migrated, the Client API over it,
// the HTTP listener, and the statistic resets that run on a schedule. The
// command line's serve mode and the game's embedded mode both run one of these.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "server/ClientApi.h"
#include "server/HttpService.h"
#include "server/PlayerStore.h"
#include "server/ResetPeriods.h"
#include "server/ServerConfig.h"
#include "server/ServiceRoutes.h"
#include "server/SocialProvider.h"

namespace vd::server {

struct ServiceOptions {
    ServerConfig config;
    std::string storeAddress;  // sqlite:PATH or postgresql://...
    std::string rankEngine;    // a PostgreSQL store's Redis (redis://HOST:PORT, unix:PATH), when any
    HttpServiceOptions http;
    ClientApi::ClockMs clock;  // server time; the system clock when empty
    // The operator's console at /admin; off when empty. Never logged.
    std::string adminToken;
    // Where the game's analytics events are kept (POST /Analytics); none kept when empty.
    std::string analyticsPath;
};

class ValdruneService {
public:
    explicit ValdruneService(ServiceOptions options);
    ~ValdruneService();

    // Opens the store, runs its migrations and starts listening; an error text on failure.
    vd::Status Start();
    int Port() const { return http_ ? http_->Port() : 0; }
    const ServerConfig& Config() const { return options_.config; }
    // See EmbeddedServer::MoveSocialIdentity.
    bool MoveSocialIdentity(const std::string& from, const std::string& to);
    // Finishes the requests in flight, stops the scheduler and closes the store.
    void Stop();

    // Starts a new version of every statistic whose scheduled period has begun since its
    // current version started; returns how many were reset.
    static int RunDueResets(PlayerStore& store, const ServerConfig& config, int64_t nowMs);

private:
    ServiceOptions options_;
    std::unique_ptr<PlayerStore> store_;
    std::unique_ptr<ClientApi> api_;
    std::unique_ptr<SocialProvider> social_;
    std::optional<WebFiles> web_;
    ServiceFigures figures_;
    std::unique_ptr<AnalyticsStore> analytics_;
    std::unique_ptr<AdminConsole> admin_;
    std::unique_ptr<ServiceRoutes> routes_;
    std::unique_ptr<HttpService> http_;
    std::thread scheduler_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

}  // namespace vd::server
