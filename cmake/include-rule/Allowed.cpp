// Built by the include_rule tests with only the platform library linked: an
// include of the platform's own folder compiles.
#include "platform/Log.h"

void IncludeRuleAllowed() { vd::Log::Info("the platform sees its own folder"); }
