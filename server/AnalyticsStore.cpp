#include "server/AnalyticsStore.h"

#include <algorithm>
#include <filesystem>

#include "platform/AnalyticsLog.h"
#include "server/HttpExchange.h"
#include "server/ServerConfig.h"

namespace vd::server {
namespace {

constexpr int64_t kDayMs = 24 * 3600 * 1000LL;

// "Level_12" sorts after "Level_3": levels by their number, anything else by name after them.
struct LevelOrder {
    static long Number(const std::string& s) {
        const size_t digits = s.find_last_not_of("0123456789");
        if (digits == std::string::npos || digits + 1 >= s.size() || s.size() - digits > 9) return -1;
        return std::stol(s.substr(digits + 1));
    }
};

// "received" as written: "2027-01-04T12:49:39.195Z".
std::optional<int64_t> ReceivedMs(const std::string& text) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos) return ParseUtcTime(text);
    const auto whole = ParseUtcTime(text.substr(0, dot) + "Z");
    if (!whole) return std::nullopt;
    const std::string fraction = text.substr(dot + 1, 3);
    return *whole + (fraction.size() == 3 && fraction.find_first_not_of("0123456789") == std::string::npos
                         ? std::stoi(fraction)
                         : 0);
}

std::optional<std::string> CheckEvent(const nlohmann::json& e, size_t index) {
    const std::string where = "Events[" + std::to_string(index) + "]";
    if (!e.is_object()) return where + " must be an object";
    if (e.size() > AnalyticsStore::kMaxFields)
        return where + " has more than " + std::to_string(AnalyticsStore::kMaxFields) + " fields";
    auto name = e.find("event");
    if (name == e.end() || !name->is_string() || name->get<std::string>().empty())
        return where + ".event must name the event";
    for (const auto& [key, value] : e.items()) {
        if (key.size() > AnalyticsStore::kMaxText) return where + " has a field name longer than 256 bytes";
        if (key == "player" || key == "received") return where + "." + key + " is the server's to write";
        if (value.is_string() && value.get<std::string>().size() > AnalyticsStore::kMaxText)
            return where + "." + EscapeForLog(key, 64) + " is longer than 256 bytes";
        if (!value.is_string() && !value.is_number() && !value.is_boolean())
            return where + "." + EscapeForLog(key, 64) + " must be a text, a number or true/false";
    }
    return std::nullopt;
}

}  // namespace

vd::Status AnalyticsStore::Open(const std::string& path) {
    std::lock_guard lock(mutex_);
    std::error_code ec;
    if (const auto dir = std::filesystem::path(path).parent_path(); !dir.empty())
        std::filesystem::create_directories(dir, ec);
    for (const nlohmann::json& line : AnalyticsLog::ReadAll(path)) Count(line);
    return file_.Open(path);
}

void AnalyticsStore::Count(const nlohmann::json& line) {
    const std::string player = line.value("player", "");
    const auto received = ReceivedMs(line.value("received", ""));
    if (player.empty() || !received) return;
    ++events_;
    const int64_t day = *received / kDayMs;
    Player& p = players_[player];
    if (p.days.empty() || day < p.firstDay) p.firstDay = day;
    p.days.insert(day);
    if (line.value("event", "") != "progression") return;
    const std::string progression = line.value("progression", "");
    const std::string status = line.value("status", "");
    if (progression.empty()) return;
    Level& level = levels_[progression];
    if (status == "start") level.started.insert(player);
    else if (status == "complete") level.completed.insert(player);
    else if (status == "fail") level.failed.insert(player), ++level.fails;
}

std::optional<std::string> AnalyticsStore::Add(const std::string& player, const nlohmann::json& events,
                                               int64_t nowMs) {
    if (!events.is_array() || events.empty()) return "Events must be a non-empty list of events";
    if (events.size() > kMaxEvents)
        return "Events may hold at most " + std::to_string(kMaxEvents) + " events";
    for (size_t i = 0; i < events.size(); ++i)
        if (auto bad = CheckEvent(events[i], i)) return bad;
    std::lock_guard lock(mutex_);
    for (const nlohmann::json& e : events) {
        nlohmann::json line = e;
        line["player"] = player;
        line["received"] = FormatUtcTime(nowMs);
        if (!file_.WriteLine(SafeDump(line)))
            throw std::runtime_error("the analytics file could not be written");
        Count(line);
    }
    return std::nullopt;
}

nlohmann::json AnalyticsStore::Funnel(int64_t nowMs) {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, const Level*>> ordered;
    for (const auto& [name, level] : levels_) ordered.emplace_back(name, &level);
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        const long na = LevelOrder::Number(a.first), nb = LevelOrder::Number(b.first);
        if ((na < 0) != (nb < 0)) return nb < 0;
        return na != nb ? na < nb : a.first < b.first;
    });
    nlohmann::json levels = nlohmann::json::array();
    for (const auto& [name, level] : ordered)
        levels.push_back({{"progression", name},
                          {"started", level->started.size()},
                          {"completed", level->completed.size()},
                          {"failed", level->failed.size()},
                          {"fails", level->fails}});
    // Day-N return counts only players whose N-th day has come.
    const int64_t today = nowMs / kDayMs;
    auto retention = [&](int64_t n) {
        int64_t cohort = 0, returned = 0;
        for (const auto& [id, p] : players_) {
            if (p.firstDay + n > today) continue;
            ++cohort;
            returned += p.days.count(p.firstDay + n) ? 1 : 0;
        }
        return nlohmann::json{{"players", cohort}, {"returned", returned}};
    };
    return {{"players", players_.size()},
            {"events", events_},
            {"levels", levels},
            {"day1", retention(1)},
            {"day7", retention(7)}};
}

}  // namespace vd::server
