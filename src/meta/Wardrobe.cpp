/*
 * Keeps the worn skin in saved keys and works out how an unowned skin can be had. Wearing a hero
 * skin writes two keys, and the worn check reads the same two, while the princess has a name
 * alone. Offers depend on live state such as coins, days and events, so an answer holds only for
 * the moment it is asked.
 */
#include "meta/Wardrobe.h"

#include "data/Data.h"
#include "data/ResourcesController.h"

const SkinResources* Wardrobe::Catalogue(EUnitType character) {
    return character == EUnitType::Princess ? ResourcesController::Princess : ResourcesController::Hero;
}

void Wardrobe::Wear(const SkinData& skin, EUnitType character) {
    if (character == EUnitType::Princess) {
        Data::Set(keys::CurrentSkinPrincess, skin.SkinName);
        return;
    }
    Data::Set(keys::CurrentSkinHeroId, skin.Id);
    Data::Set(keys::CurrentSkinHero, skin.SkinName);
}

bool Wardrobe::IsWorn(const SkinData& skin, EUnitType character) {
    if (character == EUnitType::Princess) return skin.SkinName == Data::Get(keys::CurrentSkinPrincess);
    if (skin.SkinName != Data::Get(keys::CurrentSkinHero)) return false;
    const std::string id = Data::Get(keys::CurrentSkinHeroId);
    // With no id stored the name decides alone, so all hero entries sharing that name count as
    // worn.
    return id.empty() || id == skin.Id;
}

void Wardrobe::GrantAndWear(const SkinData& skin, EUnitType character) {
    skin.SetIsUnlocked(true);
    Wear(skin, character);
}

namespace {
SkinOffer CoinOffer(const SkinData& skin) {
    // Having exactly the price is enough: 500 coins buy a skin costing 500, 499 show the disabled
    // price.
    return Data::Get(keys::CoinTotal) >= skin.Coin ? SkinOffer::Buy : SkinOffer::DisabledBuy;
}
bool InTG() { return Wardrobe::IsInTG && Wardrobe::IsInTG(); }
}  // namespace

SkinOffer Wardrobe::OfferFor(const SkinData& skin) {
    if (skin.IsUnlocked()) return SkinOffer::None;
    switch (skin.SkinType) {
        case SkinType::Coin: return CoinOffer(skin);
        case SkinType::Ads:
        case SkinType::Facebook:
        case SkinType::Giftcode: return SkinOffer::Ads;
        // The last day is included: with DayDaily 7, day 7 still offers the daily reward and day 8
        // falls back to coins.
        case SkinType::Daily: return Data::TotalDays() <= skin.DayDaily ? SkinOffer::DailyReward : CoinOffer(skin);
        case SkinType::Achievement: return SkinOffer::Achievement;
        case SkinType::RescueParty:
            return Data::TimeToRescueParty().TotalMilliseconds() > 0 ? SkinOffer::RescueParty : CoinOffer(skin);
        case SkinType::TGLuckySpin: return InTG() ? SkinOffer::TGLuckySpin : CoinOffer(skin);
        case SkinType::ThanksGiving: return InTG() ? SkinOffer::TG : CoinOffer(skin);
        case SkinType::Noel: return SkinOffer::None;
    }
    return SkinOffer::None;
}
