// The windows of the online part of the game, registered with the popup
// catalogue: the ranking windows, the log-in window, the backup comparison,
// the connecting window and the online notice.
#pragma once

#include <string>

#include "platform/Text.h"
#include "ui/Popup.h"

// A small window that says the game is connecting, or that there is no network.
class LeaderboardNetwork : public Popup {
public:
    vd::Text* text = nullptr;
    void BeforeShow() override;
};

// A message of the online features (a backup saved, nothing to restore, a copy that cannot be read)
// with an OK button. Its data is the message text.
class OnlineNoticePopup : public Popup {
public:
    vd::Text* text = nullptr;
    void BeforeShow() override;
    // Shows `message` over whatever is open.
    static void Tell(const std::string& message);
};

void RegisterOnlinePopups();
