// The rating request shown over the win screen once, when the player reaches the
// level the game configuration names. It thanks the player and asks for a rating;
// its OK button closes it and nothing else happens (there is no store to rate in).
// RatingController is the scene's single holder of the request and has no
// behaviour of its own.
#pragma once

#include "platform/Component.h"
#include "platform/Singleton.h"
#include "ui/Popup.h"

class RatingPopup : public Popup {
public:
    static Popup* Make(vd::Transform& parent);
    void OnClickOKButton() { Close(); }
};

class RatingController : public vd::Component, public vd::Singleton<RatingController> {};
