#include "actors/Onboarding.h"

#include <string>

#include "ads/BaseAdsManager.h"
#include "data/Data.h"
#include "level/LevelMap.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"

namespace {

bool Flag(const std::string& key) { return Data::IsUnlocked(key); }
void SetFlag(const std::string& key, bool value) { Data::SetIsUnlocked(key, value); }
// While a tutorial step waits for the player the hero keeps still and no interstitial covers it;
// the step's room is the only one the hero may be sent to.
void Hold(const vd::Component* tutorial, bool on, int room = -1) {
    if (LevelMap* map = LevelMap::Of(*tutorial)) {
        map->Context().onboarding = on;
        map->Context().tutorialRoom = on ? room : -1;
    }
    if (on) BaseAdsManager::HoldInterstitials(tutorial);
    else BaseAdsManager::ReleaseInterstitials(tutorial);
}
}  // namespace

// --- Onboarding ----------------------------------------------------------------------------

bool Onboarding::IsDone() const { return Flag("Onboarding" + std::to_string(Data::Get(keys::CurrentLevel))); }
// The key is built from the current level at each call, such as "Onboarding3" for level 3, so the
// flag has to be written while that level is still the current one.
void Onboarding::SetIsDone(bool value) { SetFlag("Onboarding" + std::to_string(Data::Get(keys::CurrentLevel)), value); }

void Onboarding::Awake() {
    if (IsDone()) {
        // Start and the round methods test this mark, so they do nothing if they are still called
        // on the object being destroyed.
        finished_ = true;
        vd::GameObject::Destroy(&gameObject());
        return;
    }
    if (Rounds.empty())
        for (int i = 0; i < transform().childCount(); ++i) {
            vd::GameObject& c = transform().GetChild(i)->gameObject();
            // This is a prefix test: "Round1" matches and "MyRound" does not. The order of the
            // children becomes the order of the rounds.
            if (c.name.rfind("Round", 0) == 0) Rounds.push_back(&c);
        }
    for (vd::GameObject* r : Rounds)
        if (r) r->SetActive(false);
}

void Onboarding::Start() {
    if (finished_) return;
    // The hero's steps reach this tutorial while it exists and is the current one.
    if (LevelMap* map = LevelMap::Of(*this))
        Listen(map->Context().tutorialStep, [](TutorialStep step) {
            // The tutorial is looked up at each step and not captured, so a step that arrives
            // after it has gone is ignored.
            Onboarding* o = Onboarding::Instance();
            if (!o) return;
            if (step == TutorialStep::StartRound) o->StartRound();
            else o->EndRound();
        });
    StartRound();
}

// Covers a tutorial destroyed in the middle of a round, when EndRound has not released the hold on
// interstitials.
void Onboarding::OnDestroy() { BaseAdsManager::ReleaseInterstitials(this); }

void Onboarding::StartRound() {
    if (finished_ || IsDone()) return;
    Hold(this, true, indexRound < static_cast<int>(hints.size()) ? hints[indexRound] : -1);
    if (indexRound < static_cast<int>(Rounds.size()) && Rounds[indexRound]) Rounds[indexRound]->SetActive(true);
}

void Onboarding::EndRound() {
    if (finished_) return;
    Hold(this, false);
    if (indexRound < static_cast<int>(Rounds.size()) && Rounds[indexRound]) Rounds[indexRound]->SetActive(false);
    // With two rounds, the first call moves the index to 1 and the tutorial waits for the next
    // StartRound; the second moves it to 2 and finishes. Between rounds the hero is free to act.
    ++indexRound;
    // An empty list of steps ends at the first drop.
    if (indexRound >= static_cast<int>(Rounds.size())) {
        SetIsDone(true);
        finished_ = true;
        Unregister();
        vd::GameObject::Destroy(&gameObject());
    }
}

// --- Onboarding1 ---------------------------------------------------------------------------

bool Onboarding1::IsDone() const { return Flag("Onboarding0"); }
// The key is fixed, so this tutorial is completed once for the whole game and not once per level.
void Onboarding1::SetIsDone(bool value) { SetFlag("Onboarding0", value); }

void Onboarding1::Awake() {
    if (IsDone()) {
        vd::GameObject::Destroy(&gameObject());
        return;
    }
    auto child = [](vd::Transform& root, const char* name) {
        vd::Transform* t = root.Find(name);
        return t ? &t->gameObject() : nullptr;
    };
    if (!Round1) Round1 = child(transform(), "Round1");
    if (!Round2) Round2 = child(transform(), "Round2");
    // The hand's parts are found under Round1, which is why ShowRound2 stops the hand before it
    // switches that round off.
    if (Round1) hand.FindParts(Round1->transform());
    if (Round2) {
        if (!TextBackgroundHero) TextBackgroundHero = child(Round2->transform(), "TextBackgroundHero");
        if (!TextBackgroundEnemy) TextBackgroundEnemy = child(Round2->transform(), "TextBackgroundEnemy");
        if (!Arrow) Arrow = child(Round2->transform(), "Arrow");
        if (!Text2) Text2 = child(Round2->transform(), "Text2");
    }
    if (Round1) Round1->SetActive(true);
    if (Round2) Round2->SetActive(false);
    hand.SaveArrows();
    if (hand.HandObject && hand.StartObject) hand.HandObject->transform().SetPosition(hand.StartObject->position());
}

void Onboarding1::Start() {
    if (IsDone()) return;
    Hold(this, true, hint);
    if (LevelMap* map = LevelMap::Of(*this))
        Listen(map->Context().tutorialStep, [](TutorialStep step) {
            if (Onboarding1* o = Onboarding1::Instance(); o && step == TutorialStep::Moved) o->ShowRound2();
        });
    hand.Press();
}

void Onboarding1::ShowRound2() {
    if (round2_) return;
    round2_ = true;
    hand.Stop();
    if (LevelMap* map = LevelMap::Of(*this)) map->Context().tutorialRoom = -1;
    if (Round1) Round1->SetActive(false);
    if (Round2) Round2->SetActive(true);
    for (vd::GameObject* o : {TextBackgroundHero, TextBackgroundEnemy, Arrow, Text2})
        if (o) o->SetActive(false);
    auto show = [](vd::GameObject* o) {
        return [o] {
            if (o) o->SetActive(true);
        };
    };
    auto seq = MakeSequence();
    seq->AppendInterval(0.3f)
        ->AppendCallback(show(TextBackgroundHero))
        ->AppendInterval(0.5f)
        ->AppendCallback(show(Arrow))
        ->AppendInterval(0.5f)
        ->AppendCallback(show(TextBackgroundEnemy))
        ->AppendInterval(0.5f)
        ->AppendCallback(show(Text2))
        ->AppendInterval(1.5f)
        ->AppendCallback([this] {
            SetIsDone(true);
            Hold(this, false);
            Unregister();
            vd::GameObject::Destroy(&gameObject());
        });
    sequence = seq;
}

void Onboarding1::OnDisable() {
    // Switched off before its end (the level left): nothing more may run.
    if (!round2_) hand.Stop();
}

void Onboarding1::OnDestroy() {
    // After a normal end this repeats a release already made; it matters when the object is
    // destroyed before the sequence is over.
    BaseAdsManager::ReleaseInterstitials(this);
    Unregister();
    hand.Stop();
}

void Onboarding::ForgetDone(int levelIndex, bool drag) {
    SetFlag("Onboarding" + std::to_string(levelIndex), false);
    if (drag) SetFlag("Onboarding0", false);
}
