// A plain notice: a message given as the popup's data (a std::string; a
// localisation term is shown in the player's language) and an OK button.
// NotificationController is the scene's single holder of notices and has no
// behaviour of its own.
#pragma once

#include "platform/Component.h"
#include "platform/Singleton.h"
#include "platform/Text.h"
#include "ui/Popup.h"

class NotificationPopup : public Popup {
public:
    vd::Text* txtMessage = nullptr;

    static Popup* Make(vd::Transform& parent);

protected:
    void BeforeShow() override;
};

class NotificationController : public vd::Component, public vd::Singleton<NotificationController> {};
