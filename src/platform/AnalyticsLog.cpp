#include "platform/AnalyticsLog.h"

#include <fstream>

#include "platform/AnalyticsUpload.h"
#include "platform/AppendFile.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"

namespace vd {
namespace {
std::string& PathSetting() {
    static std::string p;
    return p;
}
// Holds the path of the last failed append, so a run of failures warns once; a success clears it,
// and a different path warns anew.
std::string& LastFailedPath() {
    static std::string p;
    return p;
}
}  // namespace

std::string AnalyticsLog::Path() { return PathSetting().empty() ? Paths::DataFile("analytics.jsonl") : PathSetting(); }

void AnalyticsLog::SetPath(const std::string& path) { PathSetting() = path; }

void AnalyticsLog::Append(nlohmann::json event) {
    event["time"] = Clock::Now().ToIsoString();
    const std::string path = Path();
    AnalyticsUpload::Queue(event);
    if (Status appended = AppendFile::AppendLine(path, event.dump()); !appended) {
        if (LastFailedPath() != path) Log::Warn("Analytics: " + appended.error() + "; events are not kept");
        LastFailedPath() = path;
        return;
    }
    LastFailedPath().clear();
}

std::vector<nlohmann::json> AnalyticsLog::ReadAll(const std::string& path, int* badLines) {
    std::vector<nlohmann::json> events;
    int bad = 0;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // With exceptions turned off a malformed line gives a discarded value, which is no object.
        // Lines holding {"a":1}, [1] and oops thus give one event and two bad lines.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object()) events.push_back(std::move(j));
        else ++bad;
    }
    if (badLines) *badLines = bad;
    return events;
}

}  // namespace vd
