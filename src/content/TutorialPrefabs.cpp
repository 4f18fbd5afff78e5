#include "content/TutorialPrefabs.h"

#include <algorithm>
#include <functional>

#include "actors/Onboarding.h"
#include "actors/OnboardingHand.h"
#include "actors/OnboardingPanel.h"
#include "content/LevelPrefabs.h"
#include "content/LevelTemplate.h"
#include "platform/ActorLook.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/LocalizationLabel.h"
#include "platform/ParticleSystem.h"
#include "platform/SkeletonAnimation.h"
#include "platform/Text.h"

namespace {

vd::Prefab Named(const std::string& name, bool active = true) {
    vd::Prefab p;
    p.name = name;
    p.active = active;
    return p;
}

// A text in the player's language (`term` names it in the translations), or a `sign` shown the
// same in every language, on a panel that places itself clear of the towers and the quest line,
// with an arrow to the sibling named `target` (none: no arrow).
vd::Prefab Panel(const std::string& name, const std::string& term, const std::string& target,
                 const std::string& sign = "", std::function<void(OnboardingPanel&)> more = {}) {
    vd::Prefab p = Named(name);
    p.localScale = {0.01f, 0.01f, 1};
    p.With<vd::Canvas>([](vd::Canvas& c) {
        c.renderMode = vd::RenderMode::WorldSpace;
        c.sortingOrder = 140;
    });
    p.With<OnboardingPanel>([target, more](OnboardingPanel& o) {
        o.targetName = target;
        if (more) more(o);
    });
    // Drawn in this order: the arrow, the panel over its base, the text.
    vd::Prefab pointer = Named("Pointer");
    pointer.With<vd::RectTransform>([](vd::RectTransform& r) {
        r.sizeDelta = {84, 84};
        r.pivot = {0.5f, 1};  // its base on the panel's rim, its tip away from it
    });
    pointer.With<vd::Image>([](vd::Image& i) {
        i.sprite = "TutorialPointer";
        i.raycastTarget = false;
    });
    p.Child(std::move(pointer));
    vd::Prefab back = Named("Back");
    back.With<vd::RectTransform>([](vd::RectTransform& r) { r.sizeDelta = {400, 110}; });
    back.With<vd::Image>([](vd::Image& i) {
        i.sprite = "TutorialPanel";
        i.raycastTarget = false;
    });
    p.Child(std::move(back));
    vd::Prefab label = Named("Label");
    label.With<vd::RectTransform>([](vd::RectTransform& r) { r.sizeDelta = {360, 80}; });
    label.With<vd::Text>([sign](vd::Text& t) {
        t.text = sign;
        t.fontSize = 50;
        t.bold = true;
        t.color = {0.23f, 0.14f, 0.08f, 1};
    });
    if (!term.empty()) label.With<vd::LocalizationLabel>([term](vd::LocalizationLabel& l) { l.SetTerm(term); });
    p.Child(std::move(label));
    return p;
}

vd::Prefab Anchor(const char* name, TutorialAnchor::Target target, int hint = -1) {
    vd::Prefab p = Named(name);
    p.With<TutorialAnchor>([target, hint](TutorialAnchor& a) {
        a.target = target;
        a.hint = hint;
    });
    return p;
}

// The level's hint for step `step`, or -1.
int HintOf(const std::vector<int>& hints, int step) { return step < static_cast<int>(hints.size()) ? hints[step] : -1; }

vd::Prefab Hand() {
    vd::Prefab p = Named("Hand");
    // Drawn in the room's units (1/100 of a world unit), like the actors it points at.
    p.localScale = {0.01f, 0.01f, 1};
    LevelPrefabs::AddFigure(p, "Hand", "Idle", {120, 120}, {0, 0});
    vd::Prefab fx = Named("FX", false);
    fx.With<vd::ParticleSystem>([](vd::ParticleSystem& ps) {
        ps.sprite = "Sparkle";
        ps.duration = 0.3f;
    });
    p.Child(std::move(fx));
    return p;
}

vd::Prefab ArrowsOf() {
    vd::Prefab p = Named("Arrows");
    p.With<vd::RectTransform>([](vd::RectTransform& r) {
        r.sizeDelta = {6, 0.6f};
        r.pivot = {0, 0.5f};  // grows from the hero towards the room
    });
    p.With<ArrowPath>();
    p.With<vd::Image>([](vd::Image& i) {
        i.sprite = "Arrow";
        i.raycastTarget = false;
    });
    return p;
}

vd::Prefab DragTutorial(const std::vector<int>& hints) {
    vd::Prefab p = Named("Onboarding1");
    const int hint = HintOf(hints, 0);
    p.With<Onboarding1>([hint](Onboarding1& o) { o.hint = hint; });
    vd::Prefab round1 = Named("Round1");
    round1.Child(Anchor("StartObject", TutorialAnchor::Target::Hero));
    round1.Child(Anchor("EndObject", TutorialAnchor::Target::BestRoom, HintOf(hints, 0)));
    round1.Child(ArrowsOf());
    round1.Child(Hand());
    round1.Child(Panel("Text1", "Tutorial_txtDrag", "StartObject"));
    p.Child(std::move(round1));
    vd::Prefab round2 = Named("Round2", false);
    // Your power (the hero's number) is greater than the numbers you can beat (the enemies').
    round2.Child(Anchor("HeroObject", TutorialAnchor::Target::Hero));
    round2.Child(Anchor("EnemyObject", TutorialAnchor::Target::BestRoom));
    round2.Child(Panel("TextBackgroundHero", "Tutorial_txtYourPower", "HeroObject"));
    round2.Child(Panel("Arrow", "", "", ">", [](OnboardingPanel& o) {
        o.betweenA = "TextBackgroundHero";
        o.betweenB = "TextBackgroundEnemy";
    }));
    round2.Child(Panel("TextBackgroundEnemy", "Tutorial_txtBeatSmaller", "EnemyObject"));
    round2.Child(Panel("Text2", "Tutorial_txtBiggerWins", ""));
    p.Child(std::move(round2));
    return p;
}

vd::Prefab StepTutorial(int steps, const std::vector<int>& hints) {
    vd::Prefab p = Named("Onboarding");
    std::vector<int> shown;
    for (int i = 0; i < steps; ++i) shown.push_back(HintOf(hints, i));
    p.With<Onboarding>([shown](Onboarding& o) { o.hints = shown; });
    for (int i = 0; i < steps; ++i) {
        vd::Prefab round = Named("Round" + std::to_string(i));
        // A tap: the hand presses on the room to choose, without a drag.
        round.Child(Anchor("StartObject", TutorialAnchor::Target::BestRoom, HintOf(hints, i)));
        round.Child(Anchor("EndObject", TutorialAnchor::Target::BestRoom, HintOf(hints, i)));
        round.Child(Hand());
        round.Child(Panel("Text", "Tutorial_txtTap", "EndObject"));
        round.With<OnboardingHand>();
        p.Child(std::move(round));
    }
    return p;
}

}  // namespace

std::optional<vd::Prefab> TutorialPrefabs::For(const LevelTemplate& level) {
    if (level.tutorial == "drag") return DragTutorial(level.hints);
    if (level.tutorial != "tap" || level.TutorialSteps() == 0) return std::nullopt;
    return StepTutorial(level.TutorialSteps(), level.hints);
}
