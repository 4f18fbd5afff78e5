// The local analytics service's event store: every event the game reports is
// appended as one JSON object per line to "analytics.jsonl" in the data
// directory, so that testers and tools can read back exactly what was sent.
// When the game plays online, each event also goes to the back-end
// (AnalyticsUpload).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vd {

class AnalyticsLog {
public:
    // The file events go to ("" means the data directory's analytics.jsonl).
    static std::string Path();
    static void SetPath(const std::string& path);
    // Appends one event with its "time" added; reports (once) when the file cannot be written.
    static void Append(nlohmann::json event);
    // Every event of the file in order; lines that are not JSON objects are skipped and counted.
    static std::vector<nlohmann::json> ReadAll(const std::string& path, int* badLines = nullptr);
};

}  // namespace vd
