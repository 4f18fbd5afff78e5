#include "server/ValdruneService.h"

#include <chrono>
#include <ctime>

#include "server/EventSeasons.h"
#include "server/SocialToken.h"

namespace vd::server {

namespace {
int64_t SystemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

int64_t PeriodStartMs(ResetSchedule schedule, int64_t nowMs) {
    constexpr int64_t kDay = 24 * 3600 * 1000LL;
    switch (schedule) {
        case ResetSchedule::Never: return 0;
        case ResetSchedule::Daily: return nowMs / kDay * kDay;
        case ResetSchedule::Weekly: {
            // 1 January 1970 was a Thursday; weeks start on Monday.
            const int64_t days = nowMs / kDay;
            return (days - (days + 3) % 7) * kDay;
        }
        case ResetSchedule::Monthly: {
            const time_t t = static_cast<time_t>(nowMs / 1000);
            std::tm tm{};
            gmtime_r(&t, &tm);
            tm.tm_mday = 1;
            tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
            return static_cast<int64_t>(timegm(&tm)) * 1000;
        }
    }
    return 0;
}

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
        std::make_unique<SignedSocialTokenVerifier>(options_.config.socialTokenSecret), options_.clock);
    http_ = std::make_unique<HttpService>(*api_, options_.http);
    if (vd::Status started = http_->Start(); !started) {
        http_.reset();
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
    api_.reset();
    store_.reset();
}

}  // namespace vd::server
