#include "server/ValdruneService.h"

#include <chrono>
#include <ctime>

#include "server/Crypto.h"
#include "server/EventSeasons.h"
#include "server/ResetPeriods.h"
#include "server/SocialToken.h"

namespace vd::server {

namespace {
int64_t SystemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

int ValdruneService::RunDueResets(PlayerStore& store, const ServerConfig& config, int64_t nowMs) {
    int resets = 0;
    auto check = [&](const std::string& name, ResetSchedule schedule) {
        if (schedule == ResetSchedule::Never) return;
        const int version = store.CurrentVersion(name);
        const int64_t started = store.VersionStartedMs(name);
        if (started == 0) {
            // A board that never had a schedule: its running season counts from now.
            store.NoteVersionStart(name, nowMs);
            return;
        }
        if (started >= PeriodStartMs(schedule, nowMs)) return;
        // Only one of several processes sharing the store wins the step to the next version.
        if (store.ResetStatistic(name, nowMs, version) == version + 1) ++resets;
    };
    for (const StatisticRule& rule : config.statistics) {
        if (!rule.calendarEvent.empty()) {
            resets += OpenSeasonIfDue(store, rule.name, rule, nowMs) ? 1 : 0;
            continue;
        }
        if (rule.name == "@country")
            for (const std::string& code : config.countryCodes) check(code, rule.reset);
        else check(rule.name, rule.reset);
    }
    return resets;
}

ValdruneService::ValdruneService(ServiceOptions options) : options_(std::move(options)) {
    if (!options_.clock) options_.clock = SystemNowMs;
}

ValdruneService::~ValdruneService() { Stop(); }

vd::Status ValdruneService::Start() {
    try {
        store_ = OpenPlayerStore(options_.storeAddress, options_.rankEngine);
        store_->Migrate();
    } catch (const std::exception& e) {
        store_.reset();
        return vd::Fail(e.what());
    }
    api_ = std::make_unique<ClientApi>(
        options_.config, *store_,
        std::make_unique<SignedSocialTokenVerifier>(options_.config.socialProviderKey), options_.clock);
    if (options_.config.socialProvider)
        social_ = std::make_unique<SocialProvider>(options_.config.socialProviderKey);
    if (!options_.http.webDir.empty()) {
        vd::Result<WebFiles> web = WebFiles::Open(options_.http.webDir);
        if (!web) {
            api_.reset();
            store_.reset();
            return vd::Fail(web.error());
        }
        web_ = std::move(*web);
    }
    if (!options_.analyticsPath.empty()) {
        analytics_ = std::make_unique<AnalyticsStore>();
        if (vd::Status opened = analytics_->Open(options_.analyticsPath); !opened) {
            analytics_.reset();
            api_.reset();
            store_.reset();
            return vd::Fail("the analytics file: " + opened.error());
        }
    }
    admin_ = std::make_unique<AdminConsole>(options_.adminToken, *api_, *store_, figures_, analytics_.get());
    routes_ = std::make_unique<ServiceRoutes>(*api_, web_ ? &*web_ : nullptr, *admin_, analytics_.get(),
                                              figures_, social_.get());
    const ServerConfig& c = options_.config;
    const HttpLimits limits{.maxBodyBytes = c.maxBodyBytes,
                            .readTimeoutSeconds = c.readTimeoutSeconds,
                            .writeTimeoutSeconds = c.writeTimeoutSeconds,
                            .keepAliveSeconds = c.keepAliveSeconds,
                            .workerThreads = c.threads};
    http_ = std::make_unique<HttpService>(
        limits, [this](const HttpRequest& request) { return routes_->Handle(request); }, options_.http,
        options_.clock);
    if (vd::Status started = http_->Start(); !started) {
        http_.reset();
        routes_.reset();
        admin_.reset();
        analytics_.reset();
        api_.reset();
        store_.reset();
        return started;
    }
    bool scheduled = false;
    for (const StatisticRule& rule : options_.config.statistics)
        scheduled |= rule.reset != ResetSchedule::Never || !rule.calendarEvent.empty();
    if (scheduled) {
        scheduler_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            while (!stopping_) {
                lock.unlock();
                try {
                    RunDueResets(*store_, options_.config, options_.clock());
                } catch (const std::exception&) {
                    // The store is unreachable for now; the next round tries again.
                }
                lock.lock();
                wake_.wait_for(lock, std::chrono::seconds(30), [this] { return stopping_; });
            }
        });
    }
    return vd::Ok();
}

void ValdruneService::Stop() {
    if (http_) http_->Stop();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (scheduler_.joinable()) scheduler_.join();
    http_.reset();
    routes_.reset();
    admin_.reset();
    analytics_.reset();
    social_.reset();
    api_.reset();
    store_.reset();
}

bool ValdruneService::MoveSocialIdentity(const std::string& from, const std::string& to) {
    if (!store_ || from.empty() || to.empty() || from == to) return false;
    return store_->MoveIdentity("facebook", crypto::Hex(crypto::Sha256(from)),
                                crypto::Hex(crypto::Sha256(to)));
}

}  // namespace vd::server
