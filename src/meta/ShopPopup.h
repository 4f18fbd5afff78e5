// The shop, opened by pressing a coin counter: coins for watching a rewarded
// video. The coins are paid only when the video is granted.
#pragma once

#include "ui/Popup.h"

class ShopPopup : public Popup {
public:
    static constexpr int kCoinsPerVideo = 500;

    void OnClickMoreCoins();
};
