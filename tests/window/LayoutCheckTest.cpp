// Every screen laid out for the player: the level, the home screen and every
// popup the popup system holds, opened through it, in each shipped language
// and at a phone's size, a larger phone's, a tall phone's, a tablet's and a
// wide window's, with the banner shown. They show what a player some weeks in
// sees: thousands of coins and medals, skins owned, castles under way, quests
// half done, trophies claimed, a season's event running, and boards of a
// back-end of their own with long names and big numbers. The drawn
// rectangles are held to LayoutCheck's rules and every case is saved under
// test-output/layout. A small screen made to break each rule once shows that
// each rule can fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "LayoutCheck.h"
#include "OnlineSceneFixture.h"
#include "ads/AdPlaceholder.h"
#include "data/Data.h"
#include "platform/Clock.h"
#include "platform/Localization.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/Text.h"
#include "shell/HomeScene.h"
#include "ui/ButtonCustom.h"
#include "ui/PopupLayout.h"
#include "ui/UiFactory.h"

using namespace vd;
using vd::testing::LayoutCheck;
using vd::testing::LayoutElement;
using vd::testing::LayoutRect;
using vd::testing::LayoutScreen;

namespace {

std::string LayoutOutputDir() {
    const std::filesystem::path dir = std::filesystem::path(vd::testing::OutputDir()).parent_path() / "layout";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

bool Under(const GameObject& o, const GameObject* ancestor) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == ancestor) return true;
    return false;
}

bool InAnyPopup(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<Popup>()) return true;
    return false;
}

std::string PathUnder(const GameObject& o, const GameObject* root) {
    std::string path;
    for (const Transform* t = &o.transform(); t && &t->gameObject() != root; t = t->parent())
        path = t->gameObject().name + (path.empty() ? "" : "/" + path);
    return path;
}

LayoutRect FromSdl(const SDL_FRect& r) { return {r.x, r.y, r.w, r.h}; }

class LayoutCheckTest : public vd::testing::OnlineSceneTest {
protected:
    void SetUp() override {
        OnlineSceneTest::SetUp();
        Data::Set(keys::FirstOpenLanguage, false);  // a returning player: home opens without the language choice
        HomeScene::Register(*host);
        ads = AdPlaceholder::Install();
        network = std::make_unique<SimulatedAdNetwork>("max", "Layout");
        network->Load(AdKind::Banner, "banner");
        host->RunUntil([&] { return network->IsReady(AdKind::Banner, "banner"); }, 10, 1.0 / 60);
        network->SetBannerVisible("banner", true);
    }
    void TearDown() override {
        network.reset();
        Localization::SetCurrentLanguage("en");
        OnlineSceneTest::TearDown();
        Clock::UseReal();
    }
    // A player some weeks in, on boards whose other players have the longest names allowed. (The
    // back-end lets a new account's level rise only so fast, so the boards' levels stay small.)
    void PlayerFarIn() {
        Data::Set(keys::CoinTotal, 1'234'567);
        Data::Set(keys::TotalGoldMedal, 12'345);
        Data::Set(keys::TotalTurkey, 9'876);
        Data::Set(keys::CurrentLevel, 17);
        Data::Set(keys::MaxLevel, 17);
        Data::Set(keys::DailyRewardCurrent, 3);
        Data::Set(keys::DailyRewardEventCurrent, 4);
        for (int i = 1; i < 6; ++i) {
            ResourcesController::Hero->SkinDatas[static_cast<size_t>(i)].SetIsUnlocked(true);
            ResourcesController::Princess->SkinDatas[static_cast<size_t>(i)].SetIsUnlocked(true);
        }
        // The first castles built, the next under way.
        for (const WorldResources& w : ResourcesController::Universe->Worlds) {
            for (size_t c = 0; c < w.Castles.size(); ++c)
                for (size_t s = 0; s < w.Castles[c].Castles.size(); ++s)
                    w.Castles[c].Castles[s].SetIsUnlocked(s <= 2 - std::min<size_t>(c, 2));
            break;
        }
        // Today's quests: one done and waiting for its claim, one half way.
        auto& quests = ResourcesController::DailyQuest->DailyQuestDayCurrent().DailyQuestDayItems;
        if (!quests.empty()) quests[0].SetNumberCurrent(quests[0].NumberTarget);
        if (quests.size() > 1) quests[1].SetNumberCurrent(quests[1].NumberTarget / 2);
        auto& trophies = ResourcesController::Achievement->AchievementDatas;
        for (size_t i = 0; i < 5 && i < trophies.size(); ++i) {
            trophies[i].SetNumberCurrent(trophies[i].NumberTarget);
            trophies[i].SetIsClaimed(i < 4);
        }
        for (const auto& [name, country, level] :
             {std::tuple{"Maximiliane Ottilie", "DE", 20}, std::tuple{"Jean-Baptiste Dubois", "FR", 20},
              std::tuple{"Wilhelmina Kowalska", "PL", 19}, std::tuple{"Aleksandr Volkov", "RU", 16},
              std::tuple{"Bartholomew Smythe", "GB", 12}})
            Seed(name, country, level);
        Seed("Konstantin Weissner", "AT", 18, true);
    }

    // The elements of what is on screen now: under `root`, or, with no root, everything that is
    // not in a popup. The banner is where the ad placeholder drew it.
    LayoutScreen Collect(const std::string& screen, const std::string& language, const std::string& size,
                         const GameObject* root) {
        window->Draw();
        LayoutScreen s;
        s.screen = screen, s.language = language, s.size = size;
        const SDL_Rect view = window->View();
        s.view = {static_cast<float>(view.x), static_cast<float>(view.y), static_cast<float>(view.w),
                  static_cast<float>(view.h)};
        std::map<const GameObject*, LayoutRect> pictures;
        std::vector<std::pair<const Text*, sdl::SceneRenderer::Placement>> texts;
        for (const auto& p : window->renderer().Placements()) {
            if (!p.screenSpace) continue;
            const GameObject& o = p.component->gameObject();
            if (Under(o, ads->screen)) continue;
            if (Under(o, ads->banner)) {
                if (&o == ads->banner) s.banner = FromSdl(p.bounds);
                continue;
            }
            if (root ? !Under(o, root) : InAnyPopup(o)) continue;
            if (const auto* t = ComponentCast<Text>(p.component)) texts.push_back({t, p});
            else pictures[&o] = FromSdl(p.bounds);
        }
        std::map<const GameObject*, int> buttonIndex;
        const GameObject* frame = nullptr;
        for (const auto& [o, rect] : pictures) {
            if (o->name == "Frame" && !frame) frame = o;
            const auto* b = o->GetComponent<ButtonCustom>();
            if (!b || !b->isActiveAndEnabled()) continue;
            // A see-through backdrop that closes the window on a tap is not a control to keep clear.
            if (rect.w * rect.h > 0.5f * s.view.w * s.view.h) continue;
            LayoutElement e;
            e.kind = LayoutElement::Kind::Button;
            e.name = PathUnder(*o, root);
            e.rect = rect;
            buttonIndex[o] = static_cast<int>(s.elements.size());
            if (o->name == "Close" && root) s.closeButton = static_cast<int>(s.elements.size());
            s.elements.push_back(e);
        }
        for (const auto& [t, p] : texts) {
            if (t->text.find_first_not_of(" \n") == std::string::npos) continue;
            LayoutElement e;
            e.kind = LayoutElement::Kind::Text;
            e.name = PathUnder(t->gameObject(), root);
            e.rect = FromSdl(p.bounds);
            e.textPixels = p.textPixels;
            e.title = root && t->gameObject().name == "Title";
            e.turned = p.turned;
            for (const Transform* up = &t->gameObject().transform(); up; up = up->parent())
                if (auto it = buttonIndex.find(&up->gameObject()); it != buttonIndex.end())
                    e.ownerButtons.push_back(it->second);
            s.elements.push_back(e);
        }
        if (frame && s.closeButton >= 0) {
            const LayoutRect& f = pictures[frame];
            const Canvas* canvas = Canvas::ScreenCanvasOf(*frame);
            const float k = canvas ? canvas->Scale() : Canvas::ScaleFactor();
            s.closeSpotX = f.Right() + PopupLayout::kCloseFromCorner.x * k;
            s.closeSpotY = f.y - PopupLayout::kCloseFromCorner.y * k;
        }
        EXPECT_TRUE(
            window->SaveScreenshot(LayoutOutputDir() + "/" + screen + "-" + language + "-" + size + ".png").ok());
        return s;
    }
    void Check(const LayoutScreen& s) {
        EXPECT_FALSE(s.elements.empty()) << s.screen << ": nothing on screen to check";
        for (const std::string& f : LayoutCheck::Failures(s)) ADD_FAILURE() << f;
    }

    AdPlaceholder* ads = nullptr;
    std::unique_ptr<SimulatedAdNetwork> network;
};

TEST_F(LayoutCheckTest, AScreenThatBreaksEachRuleOnceFailsOncePerRule) {
    // Drawn at 540 x 960, where one canvas unit is one pixel, over the banner's strip at the bottom.
    GameObject* root = GameObject::Create("Fixture");
    root->AddComponent<Canvas>()->sortingOrder = 500;
    Transform& c = root->transform();
    UiFactory::Panel(c, "Frame", {0, 0}, {400, 400}, "PopupFrame");
    UiFactory::Button(c, "Close", {100, 100}, {72, 72}, "ButtonRed", {}, {});    // not at the frame's corner
    UiFactory::Label(c, "Title", {0, 470}, {300, 60}, 40, {}, "Half a title");   // above the top
    UiFactory::Label(c, "One", {-100, -100}, {200, 50}, 30, {}, "Overlap one");  // on top of Two
    UiFactory::Label(c, "Two", {-80, -100}, {200, 50}, 30, {}, "Overlap two");
    UiFactory::Button(c, "Foreign", {100, -250}, {200, 80}, "ButtonGreen", {}, {});
    UiFactory::Label(c, "Stray", {100, -250}, {200, 60}, 30, {}, "Stray");       // over Foreign's face
    UiFactory::Label(c, "Tiny", {-150, 300}, {200, 30}, 6, {}, "Tiny print");    // unreadable
    UiFactory::Button(c, "Low", {-150, -430}, {120, 60}, "ButtonBlue", {}, {});  // under the banner
    UiFactory::Label(c, "Outside", {-300, 0}, {200, 50}, 30, {}, "Far left");    // past the left edge
    host->Step(1.0 / 60);
    const std::vector<std::string> failures = LayoutCheck::Failures(Collect("fixture", "en", "540x960", root));
    const std::string where = "fixture [en, 540x960]: ";
    const std::vector<std::string> expected = {
        where + "button Close is 90.51 px from the frame's close place",
        where + "text Title (the title) is not fully on screen",
        where + "text One overlaps text Two",
        where + "text Stray lies over button Foreign",
        where + "text Tiny is drawn 6 px high, below the readable 12 px",
        where + "button Low lies under the banner",
        where + "text Outside lies outside the screen",
    };
    for (const std::string& e : expected)
        EXPECT_EQ(std::count(failures.begin(), failures.end(), e), 1) << "missing: " << e;
    EXPECT_EQ(failures.size(), expected.size()) << ::testing::PrintToString(failures);
}

struct Case {
    const char* language;
    int w, h;
    // The day it is played: a season's event runs (the Rescue Party in October, the harvest
    // event from late January).
    const char* clock = "2026-10-20 12:00";
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.language << " " << c.w << "x" << c.h; }

class EveryScreen : public LayoutCheckTest, public ::testing::WithParamInterface<Case> {};

TEST_P(EveryScreen, KeepsItsTextsAndButtonsOnScreenApartAndReadable) {
    const Case c = GetParam();
    const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
    ASSERT_TRUE(Localization::SetCurrentLanguage(c.language));
    PlayerFarIn();
    ASSERT_TRUE(Clock::Configure(c.clock).ok());
    Open(c.w, c.h);
    // Home.
    host->LoadScene(HomeScene::kName);
    host->RunFor(1.5, 1.0 / 60);
    Check(Collect("home", c.language, size, nullptr));
    // The level as it starts, then every window over it.
    host->LoadScene(GameScene::kName);
    ASSERT_TRUE(host->RunUntil([&] { return HeroHasControl(); }, 20, 1.0 / 60));
    Check(Collect("level", c.language, size, nullptr));
    // The level's closing countdown, in its last seconds.
    ASSERT_TRUE(host->RunUntil(
        [&] {
            GameObject* countdown = Named("CanvasCountDown");
            return countdown && !countdown->transform().children().empty() &&
                   countdown->transform().children().front()->gameObject().activeSelf();
        },
        70, 1.0 / 30));
    host->RunFor(1.0, 1.0 / 30);
    Check(Collect("level-countdown", c.language, size, nullptr));
    PopupController* pc = popups->popups;
    std::vector<Popup*> all = pc->Every();
    // In a fixed order, so that runs and their screenshots compare.
    std::sort(all.begin(), all.end(), [](Popup* a, Popup* b) { return a->gameObject().name < b->gameObject().name; });
    ASSERT_GT(all.size(), 20u);
    for (Popup* p : all) {
        pc->DismissAll();
        host->RunFor(0.1, 1.0 / 60);
        pc->Show({}, p, ShowAction::DismissCurrent);
        host->RunFor(1.0, 1.0 / 60);
        // A board waits for its rows from the back-end: its calls follow one another, so it is
        // ready once none has been under way for a while of real time.
        for (int quiet = 0, i = 0; quiet < 20 && i < 1000; ++i) {
            host->RunFor(1.0 / 60, 1.0 / 60);
            quiet = HttpClient::InFlight() == 0 ? quiet + 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        Popup* top = pc->GetTopPopup();
        if (!top) continue;  // a window that closes itself at once (nothing to show without data)
        Check(Collect(top->gameObject().name, c.language, size, &top->gameObject()));
    }
    pc->DismissAll();
}

INSTANTIATE_TEST_SUITE_P(Layout, EveryScreen,
                         ::testing::Values(Case{"en", 540, 960}, Case{"de", 540, 960}, Case{"fr", 540, 960},
                                           Case{"en", 720, 1280, "2027-01-25 12:00"},
                                           Case{"de", 720, 1280, "2027-01-25 12:00"},
                                           Case{"fr", 720, 1280, "2027-01-25 12:00"}, Case{"en", 1280, 720},
                                           Case{"de", 1280, 720}, Case{"fr", 1280, 720},
                                           // A tall phone in its points (1170 x 2532 pixels at 3 per point)
                                           // and a tablet.
                                           Case{"en", 390, 844}, Case{"de", 390, 844}, Case{"fr", 390, 844},
                                           Case{"en", 1536, 2048, "2027-01-25 12:00"},
                                           Case{"de", 1536, 2048, "2027-01-25 12:00"},
                                           Case{"fr", 1536, 2048, "2027-01-25 12:00"}),
                         [](const auto& info) {
                             return std::string(info.param.language) + "_" + std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

}  // namespace
