/*
 * Directs the opening cinematic as a chain of tweens and timed callbacks in which each stage
 * starts the next: the hero strikes down the goblin and the wolf, runs to the princess, is carried
 * off under the dragon and falls, and the camera then turns to a second dragon's attack. Nothing
 * polls the progress, so a stage that is changed must still lead on to its successor. The ads
 * manager's TouchFlag is held false for the whole time. Done ends the chain: it gives the flag
 * back, records that the intro is over and loads the game scene.
 */
#include "shell/IntroController.h"

#include "actors/FighterOverlay.h"
#include "ads/BaseAdsManager.h"
#include "data/Data.h"
#include "flow/GameScene.h"
#include "platform/Camera.h"
#include "platform/Physics2D.h"
#include "platform/SceneManager.h"
#include "platform/Tweens.h"
#include "ui/SoundController.h"

namespace {
void Sound(SoundType type) { SoundController::PlayOnceStatic(type); }
// Accepts null, so figures that are not set need no check at each call.
void SetShown(vd::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
}  // namespace

void IntroController::Awake() {
    if (SkipButton) SkipButton->SetActive(false);
}

void IntroController::Start() {
    if (SoundController* sound = SoundController::Instance()) sound->PlayBackground(SoundType::IntroBackground);
    Sound(SoundType::IntroRunStart);
    Sound(SoundType::IntroDragonStart);
    if (VirtualCamera) Transposer = VirtualCamera->GetComponent<FollowCamera>();
    SetShown(dragonIntro, false);
    if (BaseAdsManager::Instance()) BaseAdsManager::Instance()->TouchFlag = false;
    // The whole chain hangs on this tween, and the later stages use both pointers without a check,
    // so both must exist here. The hero stops 4 units to the left of the princess.
    if (heroIntro && princessIntro)
        vd::Tweens::DOMoveX(heroIntro->transform(), princessIntro->transform().position().x - 4, 1)
            ->SetEase(vd::Ease::Linear)
            ->OnComplete([this] { HeroArrives(); });
    if (dragonIntro0) vd::Tweens::DOMoveX(dragonIntro0->transform(), -6, 4)->SetEase(vd::Ease::Linear);
    // Awake hid the skip button; it is offered after five seconds.
    After(5, [this] {
        if (SkipButton) SkipButton->SetActive(true);
    });
}

void IntroController::Update() {
    // Repeated each frame so that a TouchFlag set to true elsewhere does not last during the
    // intro. The done_ check keeps this from undoing the true that Done writes.
    if (!done_ && BaseAdsManager::Instance()) BaseAdsManager::Instance()->TouchFlag = false;
}

void IntroController::HeroArrives() {
    Sound(SoundType::IntroEnemyStart);
    Sound(SoundType::IntroPrincessStart);
    heroIntro->PlayIdle();
    if (goblinIntro) goblinIntro->PlayAttack();
    if (wolfIntro) wolfIntro->PlayAttack();
    // Counted from the hero's arrival, he is hit at 0.5 seconds and strikes at 1.1; the nested
    // waits make the enemies fall at 1.1 + 0.5 = 1.6 and the run begin at 1.6 + 1.2 = 2.8.
    After(0.5f, [this] {
        if (HitHeroFx) HitHeroFx->Play();
        heroIntro->PlayHurt();
    });
    After(1.1f, [this] {
        // The goblin in front of the wolf while the hero strikes.
        if (goblinIntro) {
            goblinIntro->PlayIdle();
            if (auto* r = goblinIntro->gameObject().GetComponent<vd::SpriteRenderer>()) r->sortingOrder = 1;
            goblinIntro->transform().SetLocalPosition(goblinIntro->transform().localPosition() + vd::Vec3{0, 0, -0.1f});
        }
        if (wolfIntro) wolfIntro->PlayIdle();
        heroIntro->PlayAttack();
        Sound(SoundType::IntroCutEnemy);
        After(0.5f, [this] {
            if (BloodWolfFx) BloodWolfFx->Play();
            if (BloodGoblinFx) BloodGoblinFx->Play();
            if (goblinIntro) goblinIntro->PlayDie();
            if (wolfIntro) wolfIntro->PlayDie();
            Sound(SoundType::IntroEnemyDie);
            Sound(SoundType::IntroWolfDie);
            After(1.2f, [this] { RunToPrincess(); });
        });
    });
}

void IntroController::RunToPrincess() {
    heroIntro->PlayRun();
    const vd::Vec3 princess = princessIntro->transform().position();
    // The run and the dragon's flight below start together and take one second each, so both
    // arrival stages begin at about the same moment.
    vd::Tweens::DOMoveX(heroIntro->transform(), princess.x, 1)->SetEase(vd::Ease::Linear)->OnComplete([this] {
        HeroAtPrincess();
    });
    if (dragonIntro) {
        SetShown(dragonIntro, true);
        dragonIntro->PlayFly();
        vd::Tweens::DOMove(dragonIntro->transform(), princess + vd::Vec3{1.5f, 1.5f, 0}, 1)
            ->SetEase(vd::Ease::Linear)
            ->OnComplete([this] { DragonAtPrincess(); });
    }
}

void IntroController::HeroAtPrincess() {
    heroIntro->PlayJump();
    Sound(SoundType::IntroHeroJump);
    princessIntro->PlayTalk();
    After(0.5f, [this] {
        heroIntro->PlayWait();
        // The hero takes hold 0.5 + 0.15 = 0.65 seconds after his arrival, well before
        // DragonAtPrincess lets him go at 1.7.
        After(0.15f, [this] {
            // The hero catches hold under the dragon and is carried along.
            if (!dragonIntro) return;
            // He is first moved to his place under the dragon and then made its child, so that the
            // dragon's flight carries him from there.
            heroIntro->transform().SetPosition(dragonIntro->transform().position() + carriedOffset);
            heroIntro->transform().SetParent(&dragonIntro->transform(), true);
        });
    });
}

void IntroController::DragonAtPrincess() {
    Sound(SoundType::IntroPrincessScare);
    // The dragon needs no check in this stage, because only the end of its own tween leads here.
    princessIntro->transform().SetParent(&dragonIntro->transform(), true);
    // The flight ends 12 units above the tower, or above the origin when no tower is set. It takes
    // 3 seconds, so the hero drops off while the dragon is still on its way.
    const vd::Vec3 to = (EnemyTower ? EnemyTower->transform().position() : vd::Vec3{}) + vd::Vec3{0, 12, 0};
    vd::Tweens::DOMove(dragonIntro->transform(), to, 3);
    After(1.7f, [this] {
        // Let go: the hero falls under three times the gravity and lands on the ground.
        heroIntro->transform().SetParent(transform().parent(), true);
        // The body is added only after the hero has left the dragon; earlier, gravity would have
        // worked against the tweens and the ride.
        auto* body = heroIntro->gameObject().AddComponent<vd::Rigidbody2D>();
        body->SetGravityScale(3);
        auto* box = heroIntro->gameObject().AddComponent<vd::BoxCollider2D>();
        box->size = {0.8f, 1.4f};
        // Half of the height of 1.4, so the box's lower edge lies at the hero's own origin, the
        // point that HeroLanded puts on the ground.
        box->offset = {0, 0.7f};
        heroIntro->onLanded = [this] { HeroLanded(); };
        heroIntro->PlayFall();
        Sound(SoundType::IntroHeroFall);
    });
}

void IntroController::HeroLanded() {
    // Physics is switched off first, or it could move the hero away from the height set below.
    if (auto* body = heroIntro->gameObject().GetComponent<vd::Rigidbody2D>()) body->SetSimulated(false);
    // Standing on the grass, whatever part of the collider touched first.
    const vd::Vec3 at = heroIntro->transform().position();
    heroIntro->transform().SetPosition({at.x, groundTop, at.z});
    heroIntro->PlayFallInLove();
    PlayExploison();
    Sound(SoundType::IntroHeroFallInLove);
    After(1.5f, [this] { LookBack(); });
}

void IntroController::LookBack() {
    SetShown(dragonIntro, false);
    SetShown(princessIntro, false);
    SetShown(dragonIntro2, true);
    SetShown(princessIntro2, true);
    // The camera changes over to the second dragon. The offset's z stays -10 here and in the tween
    // below, so only the sideways and vertical framing changes.
    if (Transposer && dragonIntro2) {
        Transposer->Follow = &dragonIntro2->transform();
        Transposer->m_FollowOffset = {-2, 0, -10};
    }
    After(0.5f, [this] {
        if (FireFx) FireFx->Play();
        if (fireFull) fireFull->Show();
        if (dragonIntro2) dragonIntro2->PlayAttack();
        Sound(SoundType::IntroDragonAttack);
        if (!Transposer) return;
        FollowCamera* rig = Transposer;
        // Two tweens run side by side for one second: the offset goes from {-2, 0, -10} to {-3,
        // -12, -10} while the view widens to a size of 18. Only the second has a completion step,
        // so the story goes on once.
        vd::Tweens::To<vd::Vec3>([rig] { return rig->m_FollowOffset; }, [rig](vd::Vec3 v) { rig->m_FollowOffset = v; },
                                 vd::Vec3{-3, -12, -10}, 1)
            ->SetLink(&gameObject());
        vd::Tweens::To<float>([rig] { return rig->OrthographicSize; }, [rig](float v) { rig->OrthographicSize = v; },
                              18, 1)
            ->SetLink(&gameObject())
            ->OnComplete([this] {
                Sound(SoundType::IntroPrincessEnd);
                Sound(SoundType::IntroEnemySmile);
                After(1.5f, [this] {
                    if (!Overlay) return Done();
                    // Black but fully transparent at first, so that the tween raises only the
                    // alpha; without an overlay Done follows directly.
                    Overlay->color = {0, 0, 0, 0};
                    vd::Tweens::DOColor(*Overlay, {0, 0, 0, 1}, 1)->OnComplete([this] { Done(); });
                });
            });
    });
}

void IntroController::PlayExploison() {
    if (Exploison) Exploison->Play();
}

void IntroController::Done() {
    // A repeated call does nothing, so the scene is loaded once.
    if (done_) return;
    done_ = true;
    if (BaseAdsManager::Instance()) BaseAdsManager::Instance()->TouchFlag = true;
    // Stored before the load, so that whatever reads it in the next scene already finds the intro
    // finished.
    Data::Set(keys::IsIntro, false);
    vd::SceneManager::LoadScene(GameScene::kName);
}
