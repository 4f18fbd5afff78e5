#include "actors/FighterOverlay.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Tweens.h"

// Only fields still null are looked up, so references assigned beforehand are kept.
void FighterOverlay::Awake() {
    if (!image) image = gameObject().GetComponent<vd::Image>();
    if (!skeletonGraphic)
        if (vd::Transform* t = transform().Find("Title"))
            skeletonGraphic = t->gameObject().GetComponent<vd::SkeletonGraphic>();
    if (!particle)
        if (vd::Transform* t = transform().Find("Particle"))
            particle = t->gameObject().GetComponent<vd::ParticleSystem>();
}

void FighterOverlay::OnEnable() {
    if (!skeletonGraphic) return;
    // Clear and at zero scale, the title stays unseen during the wait at the head of Start, and
    // both of Start's tweens begin from these values.
    skeletonGraphic->skeleton.color = vd::Color(1, 1, 1, 0);
    skeletonGraphic->transform().SetLocalScale({0, 0, 0});
}

void FighterOverlay::Start() {
    if (!skeletonGraphic) return;
    vd::SkeletonGraphic* title = skeletonGraphic;
    vd::Skeleton* look = &title->skeleton;
    auto colorTo = [look](vd::Color to, float d) {
        return vd::Tweens::To<vd::Color>([look] { return look->color; }, [look](vd::Color c) { look->color = c; }, to,
                                         d);
    };
    vd::GameObject* me = &gameObject();
    // With duration 1 the title starts growing at 0.25 s and is full size at 1.25 s, the sparks
    // burst at 1.35 s, the fade begins at 2.25 s and the overlay is destroyed at 2.75 s.
    After(duration * 0.25f, [this, title, colorTo, me] {
        colorTo(vd::Color::White(), duration)->SetEase(ease)->SetLink(me);
        auto grow = vd::Tweens::DOScale(title->transform(), 1.0f, duration)->SetEase(ease)->SetLink(me);
        grow->OnComplete([this, title, colorTo, me] {
            if (title->AnimationStateOrNull()) title->AnimationStateOrNull()->SetAnimation(0, "Idle", false);
            After(0.1f, [this] {
                if (particle) particle->Play();
            });
            // Counted from the end of the growth, not from the sparks: both waits are started
            // together.
            After(duration, [this, colorTo, me] {
                if (image)
                    vd::Tweens::DOColor(*image, vd::Color(1, 1, 1, 0), duration * 0.5f)->SetEase(ease)->SetLink(me);
                // The title's fade carries the destruction. The backdrop fades over the same half
                // duration, so both are gone when the object is removed.
                colorTo(vd::Color(1, 1, 1, 0), duration * 0.5f)->SetEase(ease)->SetLink(me)->OnComplete([me] {
                    vd::GameObject::Destroy(me);
                });
            });
        });
    });
}

vd::Prefab FighterOverlay::Template() {
    vd::Prefab p;
    p.name = "FighterOverlay";
    // Its own screen canvas: drawn over the whole view whatever object it is created under.
    p.With<vd::Canvas>([](vd::Canvas& c) { c.sortingOrder = kSortingOrder; });
    p.With<vd::RectTransform>([](vd::RectTransform& r) {
        r.sizeDelta = vd::Canvas::referenceResolution;
        r.Stretch();
    });
    p.With<vd::Image>([](vd::Image& i) {
        i.color = vd::Color(0, 0, 0, 0.6f);
        i.raycastTarget = false;
    });
    p.With<FighterOverlay>();
    vd::Prefab title;
    title.name = "Title";
    title.With<vd::RectTransform>([](vd::RectTransform& r) { r.sizeDelta = {400, 240}; });
    title.With<vd::SkeletonGraphic>([](vd::SkeletonGraphic& s) { s.kind = "FighterTitle"; });
    p.Child(title);
    vd::Prefab particle;
    particle.name = "Particle";
    // The burst is drawn at the spark's own size: scaled up, it flares around the whole title.
    particle.localScale = {1.6f, 1.6f, 1};
    particle.With<vd::ParticleSystem>([](vd::ParticleSystem& ps) { ps.sprite = "Spark"; });
    p.Child(particle);
    return p;
}

void FighterOverlay::Register(const std::string& path) { vd::PrefabLibrary::Register(path, Template()); }

void FireFull::Show() {
    if (Fx) Fx->Play();
    for (vd::ParticleSystem* f : Flames)
        if (f) f->Play();
    left_ = duration;
    if (Wash) {
        Wash->color.a = 1;
        Wash->gameObject().SetActive(true);
    }
}

void FireFull::Update() {
    if (!Wash || left_ <= 0) return;
    left_ -= vd::Time::deltaTime();
    Wash->color.a = std::clamp(left_ / (duration / 3), 0.0f, 1.0f);
    if (left_ <= 0) Wash->gameObject().SetActive(false);
}
