// The analytics service as the game sees it: progression events (start,
// complete, fail with one progression string such as "Level_3") and ad events.
#pragma once

#include <string>

namespace vd {

enum class ProgressionStatus { Start, Complete, Fail };

class Analytics {
public:
    static void ProgressionEvent(ProgressionStatus status, const std::string& progression);
};

}  // namespace vd
