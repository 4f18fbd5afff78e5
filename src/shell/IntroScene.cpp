#include "shell/IntroScene.h"

#include "actors/FighterOverlay.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/Graphics.h"
#include "platform/Physics2D.h"
#include "shell/IntroController.h"
#include "ui/SoundController.h"
#include "ui/UiFactory.h"

namespace {

// Lower orders lie further back: the sky at -100, the earth at -11, the ground at -10, the towers
// at -5, and effects or figures in front.
vd::GameObject* Sprite(const char* name, const char* art, vd::Vec3 at, vd::Vec3 scale = {1, 1, 1}, int order = 0,
                       vd::Transform* parent = nullptr) {
    vd::GameObject* o = vd::GameObject::Create(name, parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<vd::SpriteRenderer>();
    r->sprite = art;
    r->sortingOrder = order;
    return o;
}

// An animated figure standing with its feet at `at`.
template <typename Actor>
Actor* Figure(const char* name, const char* kind, const char* idle, vd::Vec3 at, float scale, bool faceLeft = false) {
    vd::GameObject* o = vd::GameObject::Create(name);
    o->SetActive(false);  // woken once its kind is known
    o->transform().SetLocalPosition(at);
    // Facing left is a mirrored x: a scale of 1.6 becomes {-1.6, 1.6, 1}.
    o->transform().SetLocalScale({faceLeft ? -scale : scale, scale, 1});
    auto* s = o->AddComponent<vd::SkeletonAnimation>();
    s->kind = kind;
    s->startingAnimation = idle;
    // Added while the object is still inactive, so the actor wakes together with a skeleton that
    // already has its kind and first animation.
    Actor* actor = o->AddComponent<Actor>();
    o->SetActive(true);
    return actor;
}

// An effect hung on a figure moves with it and takes its scale: {0.4, 1.3} under the hero, scaled
// by 1.6, lies 0.64 to the right of his feet and 2.08 above them.
vd::ParticleSystem* Effect(const char* name, const char* art, vd::Vec3 at, vd::Transform* parent = nullptr,
                           float duration = 0.6f) {
    vd::GameObject* o = vd::GameObject::Create(name, parent);
    o->transform().SetLocalPosition(at);
    auto* p = o->AddComponent<vd::ParticleSystem>();
    p->sprite = art;
    p->duration = duration;
    return p;
}

}  // namespace

void IntroScene::Build() {
    if (!SoundController::Instance()) vd::GameObject::Create("SoundController")->AddComponent<SoundController>();
    vd::GameObject* cam = vd::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({-6, 3, -10});
    cam->AddComponent<vd::Camera>()->orthographicSize = 7;
    // The sky travels with the camera and widens with it.
    vd::GameObject* sky = Sprite("Sky", "BackgroundNormal", {0, 0, 10}, {1, 1, 1}, -100, &cam->transform());

    // The meadow: a grass edge over deep earth, wide enough for the last, widest view.
    vd::GameObject* ground = Sprite("Ground", "IntroGround", {5, -0.9f, 0}, {1.4f, 1, 1}, -10);
    Sprite("Earth", "IntroEarth", {5, -14.2f, 0}, {1.4f, 1, 1}, -11);
    auto* floor = vd::GameObject::Create("Floor");
    floor->transform().SetLocalPosition({5, -2.5f, 0});
    floor->AddComponent<vd::BoxCollider2D>()->size = {80, 5};
    (void)ground;

    // The towers stand on the ground (their pictures are drawn about their centres): the hero's
    // at the left, the enemy's, twice as tall, on the right, where the dragon waits at the end.
    vd::GameObject* heroTower = Sprite("HeroTower", "Tower_Home", {-13, 4.5f, 0}, {1, 1, 1}, -5);
    Sprite("HeroRoof", "TowerRoof_Home", {-13, 10.1f, 0}, {1, 1, 1}, -5);
    vd::GameObject* enemyTower = Sprite("EnemyTower", "Tower", {9.5f, 9, 0}, {1, 2, 1}, -5);
    Sprite("EnemyRoof", "TowerRoof", {9.5f, 19.1f, 0}, {1, 1, 1}, -6);
    auto* dragon0 = Figure<DragonIntro>("DragonIntro0", "EnemyDragon", "Fly", {14, 8, 0}, 1.1f, false);
    auto* hero = Figure<HeroIntro>("HeroIntro", "Hero", "Run", {-9, 0, 0}, 1.6f);
    auto* goblin = Figure<GoblinIntro>("GoblinIntro", "EnemyGoblin", "Idle", {1.7f, 0, 0}, 1.4f);
    auto* wolf = Figure<GoblinIntro>("WolfIntro", "EnemyWolf", "Idle", {3.0f, 0, 0.05f}, 1.3f);
    auto* princess = Figure<PrincessIntro>("PrincessIntro", "Princess", "idle", {5, 0, 0}, 1.5f);
    auto* dragon = Figure<DragonIntro>("DragonIntro", "EnemyDragon", "Fly", {-7, 10, 0}, 1.7f);
    auto* dragon2 = Figure<DragonIntro>("DragonIntro2", "EnemyDragon", "Fly", {10.2f, 18.6f, 0}, 2.0f);
    auto* princess2 = Figure<PrincessIntro>("PrincessIntro2", "Princess", "Talk", {8.4f, 18.6f, 0}, 1.4f);
    dragon2->gameObject().SetActive(false);
    princess2->gameObject().SetActive(false);

    auto* rig = vd::GameObject::Create("VirtualCamera");
    auto* follow = rig->AddComponent<FollowCamera>();
    follow->Follow = &hero->transform();
    follow->m_FollowOffset = {2, 2.5f, -10};
    follow->OrthographicSize = 7;
    follow->camera = cam->GetComponent<vd::Camera>();
    follow->backdrop = &sky->transform();
    follow->backdropSizeAt = 16.8f;

    // The screen's own layer: the full-screen fire, the fade and the skip button.
    vd::GameObject* canvasObject = vd::GameObject::Create("IntroCanvas");
    canvasObject->AddComponent<vd::Canvas>()->sortingOrder = 30;
    vd::Transform& ui = canvasObject->transform();
    vd::GameObject* fire = vd::GameObject::Create("FireFull", &ui);
    auto* fireFull = fire->AddComponent<FireFull>();
    // The still wash with its row of flames along the foot, then flame bursts climbing the
    // screen, denser low down, so the screen reads as a wall of fire rather than one picture.
    fireFull->Wash = UiFactory::Panel(fire->transform(), "Wash", {0, 0}, vd::Canvas::referenceResolution, "FireFull");
    fireFull->Wash->raycastTarget = false;
    UiFactory::Fill(fireFull->Wash->transform());
    fireFull->Wash->gameObject().SetActive(false);
    const vd::Vec3 flames[] = {{-220, -400, 0}, {-110, -420, 0}, {0, -400, 0},  {110, -420, 0}, {220, -400, 0},
                               {-165, -250, 0}, {-55, -270, 0},  {55, -250, 0}, {165, -270, 0}, {-110, -100, 0},
                               {0, -120, 0},    {110, -100, 0},  {-55, 40, 0},  {55, 40, 0}};
    for (const vd::Vec3& at : flames) {
        vd::ParticleSystem* flame = Effect("Flame", "Fire", at, &fire->transform(), 1.2f);
        if (!fireFull->Fx) fireFull->Fx = flame;
        else fireFull->Flames.push_back(flame);
    }

    vd::GameObject* controllerObject = vd::GameObject::Create("IntroController");
    controllerObject->SetActive(false);
    auto* ic = controllerObject->AddComponent<IntroController>();
    ButtonCustom* skip = UiFactory::Button(ui, "SkipButton", {175, -420}, {170, 70}, "ButtonBlue", "Intro_txtSkip",
                                           [ic] { ic->Done(); });
    skip->transform().SetAnchors(UiFactory::kBottom, UiFactory::kBottom);
    ic->SkipButton = &skip->gameObject();
    // The fade to black covers everything of the scene, the skip button too.
    vd::Image* overlay = UiFactory::Panel(ui, "Overlay", {0, 0}, vd::Canvas::referenceResolution * 2, "", {0, 0, 0, 0});
    overlay->raycastTarget = false;
    UiFactory::Fill(overlay->transform());
    ic->heroIntro = hero;
    ic->goblinIntro = goblin;
    ic->wolfIntro = wolf;
    ic->princessIntro = princess;
    ic->princessIntro2 = princess2;
    ic->dragonIntro = dragon;
    ic->dragonIntro2 = dragon2;
    ic->dragonIntro0 = dragon0;
    ic->HeroTower = heroTower;
    ic->EnemyTower = enemyTower;
    ic->VirtualCamera = rig;
    ic->HitHeroFx = Effect("HitHeroFx", "effectHit", {0.4f, 1.3f, 0}, &hero->transform());
    ic->BloodGoblinFx = Effect("BloodGoblinFx", "effectBlood", {0, 1, 0}, &goblin->transform());
    ic->BloodWolfFx = Effect("BloodWolfFx", "effectBlood", {0, 0.8f, 0}, &wolf->transform());
    ic->Exploison = Effect("Exploison", "IntroHearts", {0, 1.6f, 0}, &hero->transform(), 1.2f);
    ic->FireFx = Effect("FireFx", "effectFire", {-1.6f, 0.8f, 0}, &dragon2->transform(), 1.2f);
    ic->fireFull = fireFull;
    ic->Overlay = overlay;
    controllerObject->SetActive(true);
}

void IntroScene::Register(vd::GameHost& host, int buildIndex) {
    host.RegisterScene(kName, buildIndex, [] { Build(); });
}
