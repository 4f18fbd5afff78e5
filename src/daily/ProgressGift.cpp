/*
 * Keeps a percentage in the player data and plays its growth on a bar. Create builds the parts,
 * Reset shows the stored value at rest, and Move stores the new value first and then animates the
 * fill and the number side by side. The end of the fill tween runs the caller's action, then the
 * gift offer, then the return to 0. Both tweens carry this as their target, so one Kill stops them
 * together.
 */
#include "daily/ProgressGift.h"

#include <algorithm>

#include "daily/GiftPopup.h"
#include "data/ConfigResources.h"
#include "data/Data.h"
#include "data/ResourcesController.h"
#include "platform/Random.h"
#include "platform/Tweens.h"
#include "ui/PopupController.h"
#include "ui/UiFactory.h"

ProgressGift* ProgressGift::Create(vd::Transform& parent, vd::Vec2 at) {
    vd::Image* bg = UiFactory::Panel(parent, "ProgressGift", at, {330, 40}, "ProgressBarBg");
    auto* gift = bg->gameObject().AddComponent<ProgressGift>();
    gift->progress = UiFactory::Panel(bg->transform(), "Fill", {0, 0}, {322, 32}, "ProgressBarFill");
    gift->progress->fillMethod = vd::FillMethod::Horizontal;
    gift->text = UiFactory::Label(bg->transform(), "Percent", {0, 0}, {200, 36}, 26, {}, "0%");
    vd::Image* box = UiFactory::Panel(bg->transform(), "Gift", {185, 6}, {72, 72}, "IconGift");
    box->preserveAspect = true;
    return gift;
}

void ProgressGift::Show(int percent) {
    if (progress) progress->fillAmount = static_cast<float>(percent) / 100.0f;
    if (text) text->text = std::to_string(percent) + "%";
}

void ProgressGift::Reset() {
    vd::Tweens::Kill(this);
    // The step that normally clears the flag belongs to the tween just killed.
    moving_ = false;
    Show(std::clamp(Data::Get(keys::PercentProgressGift), 0, 100));
}

void ProgressGift::Move(std::function<void()> action) {
    const int step = ResourcesController::Config ? ResourcesController::Config->PercentProgressGiftBonused : 20;
    const int old = std::clamp(Data::Get(keys::PercentProgressGift), 0, 100);
    // A stored 90 with a step of 20 stops at 100, not 110.
    const int next = std::min(old + step, 100);
    // Stored before the animation: if the screen goes away early the step still counts, and a
    // stored 100 brings the offer at the end of the next Move.
    Data::Set(keys::PercentProgressGift, next);
    moving_ = true;
    vd::Tweens::Kill(this);
    // Shared because both lambdas outlive this call and must see the same running number.
    auto shown = std::make_shared<int>(old);
    vd::Tweens::To<int>([shown] { return *shown; },
                        [this, shown](int v) {
                            *shown = v;
                            if (text) text->text = std::to_string(v) + "%";
                        },
                        next, duration)
        ->SetTarget(this)
        ->SetUpdate(true)
        ->SetLink(&gameObject());
    auto finish = [this, action = std::move(action)] {
        moving_ = false;
        if (action) action();
        // Read again after the action has run, since the action may have changed the stored value.
        if (Data::Get(keys::PercentProgressGift) < 100) return;
        std::vector<const SkinData*> unowned;
        if (ResourcesController::Hero) unowned = ResourcesController::Hero->SkinsCoin();
        if (!unowned.empty()) {
            const SkinData* gift = unowned[static_cast<size_t>(vd::Random::Range(0, static_cast<int>(unowned.size())))];
            if (PopupController* pc = PopupController::Instance()) pc->Show<GiftPopup>(gift, ShowAction::DoNothing);
        }
        // Reached with or without a skin to offer. The bar on screen stays full until Reset reads
        // the value again.
        Data::Set(keys::PercentProgressGift, 0);
    };
    // Without a fill image there is no tween to carry the ending, so it runs at once and the
    // caller's action is not lost.
    if (!progress) {
        finish();
        return;
    }
    vd::Tweens::DOFillAmount(*progress, static_cast<float>(next) / 100.0f, duration)
        ->SetTarget(this)
        ->SetUpdate(true)  // the win screen may pause the game
        ->SetLink(&gameObject())
        ->OnComplete(std::move(finish));
}
