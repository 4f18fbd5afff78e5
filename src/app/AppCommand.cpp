/*
 * Adds each command and option hook to its list as the object is constructed; the lists are
 * function-local statics, so they exist before the first registration.
 */
#include "app/AppCommand.h"

AppCommand::AppCommand(std::string n, std::string d, Setup s)
    : name(std::move(n)), description(std::move(d)), setup(std::move(s)) {
    All().push_back(this);
}

std::vector<AppCommand*>& AppCommand::All() {
    static std::vector<AppCommand*> commands;
    return commands;
}

AppGlobalOptions::AppGlobalOptions(Setup s) : setup(std::move(s)) { All().push_back(this); }

std::vector<AppGlobalOptions*>& AppGlobalOptions::All() {
    static std::vector<AppGlobalOptions*> hooks;
    return hooks;
}
