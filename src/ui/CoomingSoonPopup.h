// The notice for a part of the game that is not open yet: a window that says
// it is coming soon, with an OK button that closes it.
#pragma once

#include "ui/Popup.h"

class CoomingSoonPopup : public Popup {
public:
    // Builds the window under `parent` (the popup controller's canvas).
    static Popup* Make(vd::Transform& parent);
};
