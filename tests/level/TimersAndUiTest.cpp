// The in-level countdown, the sound controller's switches and the slide-out motion.
#include <gtest/gtest.h>

#include "ads/BaseAdsManager.h"
#include "ads/CountDownManger.h"
#include "data/Data.h"
#include "platform/Audio.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/Text.h"
#include "ui/MoveOutAnimation.h"
#include "ui/SoundController.h"

namespace {

// Counts the requests for an interstitial instead of showing one, so a test can tell one request
// from none or several.
class CountingAds : public BaseAdsManager {
public:
    int interstitials = 0;
    void GameStartShowInterstitial() override { ++interstitials; }
};

struct Widget {
    vd::GameObject* root;
    vd::Text* text;
    vd::Image* fill;
};

// Only the root is handed to the countdown, which has to reach the text and the fill image beneath
// it. Keep the child names and the nesting when changing this.
Widget MakeWidget() {
    vd::GameObject* w = vd::GameObject::Create("Widget");
    vd::GameObject* img = vd::GameObject::Create("Image", &w->transform());
    auto* text = vd::GameObject::Create("CountDown", &img->transform())->AddComponent<vd::Text>();
    auto* fill = vd::GameObject::Create("Filled", &w->transform())->AddComponent<vd::Image>();
    return {w, text, fill};
}

TEST(CountDown, ShowsTheLastSecondsThenAsksForOneInterstitial) {
    vd::GameHost host;
    auto* ads = vd::GameObject::Create("Ads")->AddComponent<CountingAds>();
    Widget w = MakeWidget();
    vd::GameObject* o = vd::GameObject::Create("CountDownManger");
    // The object stays inactive while the component is added, so that countDown is set before the
    // component first becomes active.
    o->SetActive(false);
    auto* c = o->AddComponent<CountDownManger>();
    c->countDown = w.root;
    o->SetActive(true);
    host.Step(0.01);
    c->StartCountDown();
    // With steps of 0.05 s the loop stops at or just under 5.5 s. The text reads 5 and not 6, so
    // seconds are not rounded up, and the fill is still empty.
    host.RunUntil([&] { return c->Timer <= 5.5f; }, 100, 0.05);
    EXPECT_TRUE(w.root->activeSelf());
    EXPECT_EQ(w.text->text, "5");
    EXPECT_FLOAT_EQ(w.fill->fillAmount, 0);
    host.RunUntil([&] { return c->Timer <= 0.5f; }, 100, 0.05);
    EXPECT_EQ(w.text->text, "0");
    EXPECT_FLOAT_EQ(w.fill->fillAmount, 1);
    // About 0.5 s is left, so one more second carries the timer past zero: the widget hides, the
    // request goes out and the flag drops.
    host.RunFor(1, 0.05);
    EXPECT_FALSE(w.root->activeSelf());
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_FALSE(c->CountDownFlag);
    // Running on past the end shows that the request is made once and not again on each later
    // frame.
    host.RunFor(2, 0.05);
    EXPECT_EQ(ads->interstitials, 1);
}

TEST(CountDown, StoppedAtThreeSecondsLeftHidesAndAsksNothing) {
    vd::GameHost host;
    auto* ads = vd::GameObject::Create("Ads")->AddComponent<CountingAds>();
    Widget w = MakeWidget();
    vd::GameObject* o = vd::GameObject::Create("CountDownManger");
    o->SetActive(false);
    auto* c = o->AddComponent<CountDownManger>();
    c->countDown = w.root;
    o->SetActive(true);
    host.Step(0.01);
    c->StartCountDown();
    host.RunUntil([&] { return c->Timer <= 3; }, 100, 0.05);
    c->StopCountDown();
    EXPECT_FALSE(w.root->activeSelf());
    // Five seconds is longer than the three that were left, so a countdown that was merely hidden
    // would have asked for its interstitial by now.
    host.RunFor(5, 0.05);
    EXPECT_EQ(ads->interstitials, 0);
}

TEST(Sound, SwitchesAreReadAtEachCallAndEveryIdentifierHasAClip) {
    // Install hands back the store it replaces. It is kept so that the last line can restore it,
    // and the switches set here stay in memory.
    auto previous = vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
    vd::SilentAudioBackend audio;
    // The backend is a local object registered by address. The inner scope ends the host first,
    // and the registration is cleared before the backend itself goes away.
    vd::AudioBackend::SetCurrent(&audio);
    {
        vd::GameHost host;
        auto* s = vd::GameObject::Create("Sound")->AddComponent<SoundController>();
        // The clip name carries the number of the identifier, so the list of played clips shows
        // which sounds were asked for.
        s->clipSource = [](SoundType t) {
            return vd::AudioClip{"clip" + std::to_string(static_cast<int>(t)), "x.wav"};
        };
        host.Step(0.01);
        s->PlayOnce(SoundType::HeroDrag);
        Data::Set(keys::SoundState, false);
        s->PlayOnce(SoundType::HeroDrop);
        // The music starts although sound is off, because it follows MusicState. Only clip7
        // (HeroDrag, before the switch) and clip0 (this one) are therefore recorded.
        s->PlayBackground(SoundType::BackgroundInGame);
        Data::Set(keys::MusicState, false);
        s->PlayBackground(SoundType::BackgroundHome);  // music off: the old music goes on
        EXPECT_EQ(audio.played, (std::vector<std::string>{"clip7", "clip0"}));
        EXPECT_EQ(s->backgroundAudio->clip.name, "clip0");
        EXPECT_EQ(s->PlayLoop(SoundType::Win), nullptr);
        EXPECT_NO_THROW(s->PlayOnce(SoundType::TurkeyJump));
        // An identifier without a clip is reported and plays nothing; the frame goes on.
        vd::Log::StartCapture();
        // Both switches are still off here, and the report for the missing clip comes all the
        // same.
        EXPECT_NO_THROW(s->PlayOnce(static_cast<SoundType>(92)));
        EXPECT_NO_THROW(s->PlayBackground(static_cast<SoundType>(92)));
        EXPECT_EQ(s->PlayLoop(static_cast<SoundType>(92)), nullptr);
        EXPECT_TRUE(vd::Log::CapturedContains("SoundType 92 has no clip"));
        vd::Log::StopCapture();
        EXPECT_EQ(audio.played, (std::vector<std::string>{"clip7", "clip0"}));
    }
    vd::AudioBackend::SetCurrent(nullptr);
    vd::PreferenceStore::Install(std::move(previous));
}

TEST(MoveOut, PlayingTwiceGoesTwoOffsetsAndResetReturnsToTheFirstPlace) {
    vd::GameHost host;
    vd::GameObject* o = vd::GameObject::Create("Panel");
    o->transform().SetLocalPosition({10, 20, 0});
    auto* m = o->AddComponent<MoveOutAnimation>();
    m->direction = DirectionMoveOut::LEFT;
    m->Play();
    host.RunFor(0.6);
    m->Play();
    host.RunFor(0.6);
    // Each Play starts from where the panel stands and moves it 100 to the left: 10, then -90,
    // then -190.
    EXPECT_NEAR(o->transform().localPosition().x, -190, 1e-3);
    // No frame is run after this, so the return is immediate, and it goes to the place before the
    // first Play (10), not to the one between the two (-90).
    m->Reset();
    EXPECT_NEAR(o->transform().localPosition().x, 10, 1e-3);
    EXPECT_NEAR(o->transform().localPosition().y, 20, 1e-3);
}

}  // namespace
