// A figure playing on several tracks at once: the notices of one track's
// entry may replace or clear another track's entry in the same frame, and the
// look drawn by the renderer follows the skins the figure wears.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ActorLook.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/SkeletonAnimation.h"

namespace {

using namespace vd;

std::shared_ptr<const AnimationSet> Set(const std::string& json) {
    auto set = AnimationSet::Parse(json, "test");
    EXPECT_TRUE(set.ok()) << set.error();
    return set.value_or(nullptr);
}

constexpr const char* kTracks = R"({"animations":{
    "Strike":{"duration":0.1,"events":[{"name":"Hit","time":0.05}]},
    "Glow":{"duration":0.1,"loop":true,"events":[{"name":"Pulse","time":0.05}]},
    "Glow2":{"duration":0.1,"loop":true,"events":[{"name":"Pulse2","time":0.05}]},
    "Spin":{"duration":0.1,"loop":true,"events":[{"name":"Turn","time":0.05}]},
    "Spin2":{"duration":0.1,"loop":true,"events":[{"name":"Turn2","time":0.05}]}}})";

// Track 0 strikes; its hit event does something to tracks 1 and 2 (each looping with an event
// at the same time) in the same frame: the entries it replaced or cleared get no more notices,
// and the ones it started wait for the next frame.
TEST(AnimationTracks, AnotherTracksEntryReplacedOrClearedByAHandlerGetsNoMoreNoticesThatFrame) {
    enum class Action { Replace, Clear, Nothing };
    struct Case {
        const char* name;
        Action action;
        std::vector<std::string> firstFrame, secondFrame;
    };
    const std::vector<Case> cases = {
        {"replace", Action::Replace, {"0:Hit"}, {"1:Pulse2", "2:Turn2"}},
        {"clear", Action::Clear, {"0:Hit"}, {}},
        {"nothing", Action::Nothing, {"0:Hit", "1:Pulse", "2:Turn"}, {"1:Pulse", "2:Turn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHost host;
        GameObject* o = GameObject::Create("Figure");
        auto* fig = o->AddComponent<SkeletonAnimation>();
        fig->UseSet(Set(kTracks));
        AnimationState* st = fig->AnimationStateOrNull();
        std::vector<std::string> seen;
        std::vector<std::string> ended;
        Connection onEvent = st->OnEvent([&](TrackEntry& e, const AnimationEvent& ev) {
            seen.push_back(std::to_string(e.trackIndex) + ":" + ev.name);
            if (ev.name != "Hit") return;
            if (c.action == Action::Replace) {
                st->SetAnimation(1, "Glow2", true);
                st->SetAnimation(2, "Spin2", true);
            } else if (c.action == Action::Clear) {
                st->ClearTrack(1);
                st->ClearTrack(2);
            }
        });
        Connection onEnd = st->OnEnd([&](TrackEntry& e) { ended.push_back(e.animationName); });
        st->SetAnimation(0, "Strike", false);
        st->SetAnimation(1, "Glow", true);
        st->SetAnimation(2, "Spin", true);
        host.Step(1.0 / 60);  // entries set this frame wait
        EXPECT_TRUE(seen.empty());
        host.Step(0.06);  // every track passes its event
        EXPECT_EQ(seen, c.firstFrame);
        seen.clear();
        host.Step(0.1);  // a whole loop later: every looping track passes its event once more
        EXPECT_EQ(seen, c.secondFrame);
        const std::vector<std::string> endedOnes = {"Glow", "Spin"};
        EXPECT_EQ(ended, c.action == Action::Nothing ? std::vector<std::string>{} : endedOnes);
        EXPECT_EQ(fig->CurrentAnimationName(), "Strike");
    }
}

// The look follows the figure's skins every frame: a combined skin wears its first parts as
// attachments under the last, a plain skin wears none, a look changed by hand is put back, and
// a look that replaces the first is dressed in its place.
TEST(AnimationTracks, TheLookWearsTheSkinsOfTheFigure) {
    GameHost host;
    GameObject* o = GameObject::Create("Figure");
    auto* look = o->AddComponent<ActorLook>();
    auto* fig = o->AddComponent<SkeletonAnimation>();
    fig->UseSet(Set(kTracks));
    host.Step(1.0 / 60);
    EXPECT_EQ(look->skin, "default");
    EXPECT_TRUE(look->attachments.empty());

    fig->skeleton.SetSkin(Skeleton::Skin{"skin", {"Sword1", "Shield", "Hero3"}});
    fig->skeleton.color = Color(1, 0, 0, 1);
    host.Step(1.0 / 60);
    EXPECT_EQ(look->skin, "Hero3");
    EXPECT_EQ(look->attachments, (std::vector<std::string>{"Sword1", "Shield"}));
    EXPECT_EQ(look->color.g, 0);

    fig->skeleton.SetSkin(Skeleton::Skin{"skin", {"Sword1", "Hero3"}});  // one part fewer
    host.Step(1.0 / 60);
    EXPECT_EQ(look->attachments, (std::vector<std::string>{"Sword1"}));

    look->skin = "Other";
    look->attachments = {"Sword1", "Cape"};
    host.Step(1.0 / 60);
    EXPECT_EQ(look->skin, "Hero3");
    EXPECT_EQ(look->attachments, (std::vector<std::string>{"Sword1"}));

    fig->skeleton.SetSkin("Hero4");
    host.Step(1.0 / 60);
    EXPECT_EQ(look->skin, "Hero4");
    EXPECT_TRUE(look->attachments.empty());

    // The look is replaced: the new one wears the skins from the next frame on.
    auto* again = o->AddComponent<ActorLook>();
    GameObject::Destroy(look);
    host.Step(1.0 / 60);
    host.Step(1.0 / 60);
    EXPECT_EQ(again->skin, "Hero4");
    EXPECT_EQ(again->color.g, 0);
}

}  // namespace
