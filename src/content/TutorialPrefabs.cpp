#include "content/TutorialPrefabs.h"

#include <algorithm>

#include "actors/Onboarding.h"
#include "actors/OnboardingHand.h"
#include "content/LevelPrefabs.h"
#include "content/LevelTemplate.h"
#include "platform/ActorLook.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/LocalizationLabel.h"
#include "platform/Graphics.h"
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

// A caption in the player's language (`term` names its text in the translations), or a
// `sign` shown the same in every language.
vd::Prefab Caption(const std::string& name, const std::string& term, vd::Vec3 at, const std::string& sign = "") {
    vd::Prefab p = Named(name);
    p.localPosition = at;
    p.localScale = {0.01f, 0.01f, 1};
    p.With<vd::Canvas>([](vd::Canvas& c) {
        c.renderMode = vd::RenderMode::WorldSpace;
        c.sortingOrder = 140;
    });
    p.With<vd::Text>([sign](vd::Text& t) {
        t.text = sign;
        t.fontSize = 44;
        t.bold = true;
        t.outlineWidth = 3;
    });
    if (!term.empty()) p.With<vd::LocalizationLabel>([term](vd::LocalizationLabel& l) { l.SetTerm(term); });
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
int HintOf(const std::vector<int>& hints, int step) {
    return step < static_cast<int>(hints.size()) ? hints[step] : -1;
}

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
    p.Child(fx);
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
    p.With<Onboarding1>();
    vd::Prefab round1 = Named("Round1");
    round1.Child(Anchor("StartObject", TutorialAnchor::Target::Hero));
    round1.Child(Anchor("EndObject", TutorialAnchor::Target::BestRoom, HintOf(hints, 0)));
    round1.Child(ArrowsOf());
    round1.Child(Hand());
    round1.Child(Caption("Text1", "Tutorial_txtDrag", {0, 4, 0}));
    p.Child(round1);
    vd::Prefab round2 = Named("Round2", false);
    // Over the two towers: your power is greater than the numbers you can beat.
    round2.Child(Caption("TextBackgroundHero", "Tutorial_txtYourPower", {-3.5f, 4, 0}));
    round2.Child(Caption("Arrow", "", {0, 4, 0}, ">"));
    round2.Child(Caption("TextBackgroundEnemy", "Tutorial_txtBeatSmaller", {3.5f, 4, 0}));
    round2.Child(Caption("Text2", "Tutorial_txtBiggerWins", {0, 6, 0}));
    p.Child(round2);
    return p;
}

vd::Prefab StepTutorial(int steps, const std::vector<int>& hints) {
    vd::Prefab p = Named("Onboarding");
    p.With<Onboarding>();
    for (int i = 0; i < steps; ++i) {
        vd::Prefab round = Named("Round" + std::to_string(i));
        // A tap: the hand presses on the room to choose, without a drag.
        round.Child(Anchor("StartObject", TutorialAnchor::Target::BestRoom, HintOf(hints, i)));
        round.Child(Anchor("EndObject", TutorialAnchor::Target::BestRoom, HintOf(hints, i)));
        round.Child(Hand());
        round.Child(Caption("Text", "Tutorial_txtTap", {0, 4, 0}));
        round.With<OnboardingHand>();
        p.Child(round);
    }
    return p;
}

}  // namespace

std::optional<vd::Prefab> TutorialPrefabs::For(const LevelTemplate& level) {
    if (level.tutorial == "drag") return DragTutorial(level.hints);
    if (level.tutorial != "tap" || level.TutorialSteps() == 0) return std::nullopt;
    return StepTutorial(level.TutorialSteps(), level.hints);
}
