// --probe FILE: the window game writes what a player could press on screen to FILE
// ten times a second, for testers driving it from outside with real mouse events.
#include "app/AppCommand.h"
#include "tools/ScreenProbe.h"

namespace {
AppGlobalOptions probeOption{[](CLI::App& app, AppContext&) {
    app.add_option("--probe", ScreenProbe::Requested(),
                   "write the scene, the hero's and rooms' places and the pressable buttons to this file ten times "
                   "a second (JSON), for testers driving the window from outside")
        ->type_name("FILE");
}};
}  // namespace
