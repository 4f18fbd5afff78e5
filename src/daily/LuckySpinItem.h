// One segment of the lucky spin's wheel: what it pays (coins or candies, the
// currency of the Rescue Party) and how it shows it, an icon and a label
// ("300" for coins, "+10" for candies).
#pragma once

#include "daily/LuckySpinResources.h"
#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

class LuckySpinItem : public vd::Component {
public:
    ::LuckySpinType LuckySpinType = ::LuckySpinType::Coin;
    int Value = 0;
    ProbabilityRange Range;
    std::string Coin = "IconCoin";
    std::string Candy = "IconCandy";
    vd::Image* Image = nullptr;
    vd::Text* Text = nullptr;

    // Takes the segment's content from the catalogue and shows it.
    void Use(const LuckySpinSegment& segment);
    void Setup();
    // Pays the segment at once (no flight): candies to the medals, coins to the coins.
    void Receive(const std::function<void()>& action);
};
