#include "platform/Analytics.h"

namespace vd {

void Analytics::ProgressionEvent(ProgressionStatus, const std::string&) {}

}  // namespace vd
