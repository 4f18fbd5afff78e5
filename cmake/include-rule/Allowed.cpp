// Built by the include_rule tests with only the ui library linked: the popups'
// own folder and the player's data below it are seen.
#include "data/Data.h"
#include "ui/PopupCatalog.h"

int IncludeRuleAllowed() { return static_cast<int>(PopupCatalog::Builders().size()); }
