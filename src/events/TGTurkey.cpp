/*
 * Carries a struck turkey from its unit to the level's counter. Move raises the shown total before
 * any animation starts, so the count does not depend on the flight finishing; GameController
 * copies that total into the kept one on a win and resets it on each level load. The flight is a
 * sequence whose last step starts a separate jump tween, and that tween destroys the turkey when
 * it ends. Template builds the inactive burst child that Start looks up and Move switches on.
 */
#include "events/TGTurkey.h"

#include "data/Data.h"
#include "events/TGDatas.h"
#include "events/TGTurkeyTotal.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Tweens.h"
#include "ui/SoundController.h"

void TGTurkey::Start() {
    if (!FX) FX = gameObject().GetComponentInChildren<vd::ParticleSystem>(true);
    if (!tGTurkeyTotal) tGTurkeyTotal = vd::FindObjectOfType<TGTurkeyTotal>();
}

bool TGTurkey::Available() const { return TGDatas::IsInTG(); }

void TGTurkey::Move() {
    if (moving_) return;
    moving_ = true;
    Data::Set(keys::TotalTurkeyText, Data::Get(keys::TotalTurkeyText) + 1);
    SoundController::PlayOnceStatic(SoundType::TurkeyJump);
    if (FX) {
        FX->gameObject().SetActive(true);
        FX->Play();
    }
    if (!tGTurkeyTotal) tGTurkeyTotal = vd::FindObjectOfType<TGTurkeyTotal>();
    vd::Transform& t = transform();
    // The burst stays where the turkey was struck; the turkey leaves the unit, which may fall
    // or fade while the turkey is in the air.
    if (FX && t.parent()) FX->transform().SetParent(t.parent(), true);
    // Comes after the burst has been handed over, because from here on t.parent() is null.
    t.SetParent(nullptr, true);
    const vd::Vec3 scale = t.localScale();
    auto seq = MakeSequence();
    seq->Append(vd::Tweens::DOScale(t, scale * 1.5f, 0.25f));
    seq->Append(vd::Tweens::DOScale(t, scale, 0.25f));
    seq->AppendCallback([this] {
        vd::Transform& tr = transform();
        const vd::Vec3 from = tr.position();
        // With no counter in the scene the turkey hops on the spot and is still destroyed.
        const vd::Vec3 to = tGTurkeyTotal ? tGTurkeyTotal->TargetWorldPosition() : from;
        const float power = JumpPower;
        // Shared by the getter and the setter, because the tween runs on after this callback has
        // returned.
        auto progress = std::make_shared<float>(0.f);
        vd::Tweens::To<float>([progress] { return *progress; },
                              [&tr, progress, from, to, power](float k) {
                                  *progress = k;
                                  vd::Vec3 p = from + (to - from) * k;
                                  // Adds a parabola to the straight path: 4k(1-k) is 0 at both
                                  // ends and 1 halfway, so a power of 4 lifts the turkey 3 units
                                  // at k = 0.25 and 4 at k = 0.5.
                                  p.y += power * 4 * k * (1 - k);
                                  tr.SetPosition(p);
                              },
                              1.f, 0.5f)
            ->SetLink(&gameObject())
            ->OnComplete([this] { vd::GameObject::Destroy(&gameObject()); });
    });
}

vd::Prefab TGTurkey::Template() {
    vd::Prefab p;
    p.name = "TGTurkey";
    p.localPosition = {42, 46, 0};  // on the unit's shoulder, clear of its number
    p.With<vd::RectTransform>([](vd::RectTransform& r) { r.sizeDelta = {90, 90}; });
    p.With<vd::Canvas>([](vd::Canvas& c) {
        c.renderMode = vd::RenderMode::WorldSpace;
        c.sortingOrder = 40;  // over every unit while it flies
    });
    vd::Prefab picture;
    picture.name = "Picture";
    picture.With<vd::RectTransform>([](vd::RectTransform& r) { r.sizeDelta = {90, 90}; });
    picture.With<vd::Image>([](vd::Image& i) {
        i.sprite = "Turkey";
        i.raycastTarget = false;
        i.preserveAspect = true;
    });
    p.Child(picture);
    vd::Prefab fx;
    fx.name = "FX";
    fx.active = false;
    fx.With<vd::ParticleSystem>([](vd::ParticleSystem& ps) { ps.sprite = "effectHit"; });
    p.Child(fx);
    p.With<TGTurkey>();
    return p;
}
