// What the game opens before its first scene: the player's preference store in
// the data directory and the catalogues under assets/catalogues/, and then the
// registry object that publishes them.
#pragma once

#include "platform/Result.h"

class ResourcesController;

class StartUpData {
public:
    // Opens the store and loads the catalogues; fails with the store's refusal or with the
    // message of a bad catalogue (naming the file and the field).
    static vd::Status Open();
    // Creates the registry object (it survives scene changes) in the current host.
    static ResourcesController* CreateRegistry();
};
