// Built by the include_rule tests with only the platform library linked: the
// platform does not depend on the player's data, so this include must not be found.
#include "data/Data.h"

void IncludeRuleForbidden() {}
