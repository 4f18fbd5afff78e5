// Built by the include_rule tests with only the ui library linked: the popups do
// not depend on the level flow above them, so this include must not be found.
#include "flow/GameController.h"

void IncludeRuleForbidden() {}
