// The leaderboards against the real back-end over HTTP on loopback: the
// account, the named log-in, country statistics, pages of 100 and the exact
// own rank, the top-100 checks, one load at a time, and the offline paths.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ServerKit.h"
#include "data/Data.h"
#include "online/LeaderboardController.h"
#include "online/LeaderboardLoginPopup.h"
#include "online/LeaderboardRescuePartyController.h"
#include "online/RankPopups.h"
#include "online/TGRankController.h"
#include "platform/Localization.h"
#include "ui/PopupController.h"

namespace {
struct LoginOutcome {
    bool result = false, nameRefused = false, network = false;
    bool any() const { return result || nameRefused || network; }
};
}  // namespace

class LeaderboardServerTest : public ServerFixture {
protected:
    // The log-in window's OK on `flow`, run to its end.
    LoginOutcome NamedLogin(LeaderboardFlow& flow, const std::string& name, const std::string& country) {
        LoginOutcome o;
        flow.Login(
            name, country, [&] { o.result = true; }, [&] { o.nameRefused = true; }, [&] { o.network = true; });
        RunUntil([&] { return o.any(); }, 10);
        // A named log-in ends by opening the ranking window, which loads the board again.
        RunUntil([&] { return !flow.Loading() && vd::HttpClient::InFlight() == 0; }, 10);
        return o;
    }
    bool ResetAndWait(LeaderboardFlow& flow) {
        bool done = false, failed = false;
        flow.Reset([&] { done = true; }, [&](const vd::BackendError&) { failed = true; });
        RunUntil([&] { return done || failed; }, 10);
        return done;
    }
};

TEST_F(LeaderboardServerTest, TheFirstLogInCreatesTheAccountAndTheNextReachesIt) {
    auto first = Await([](auto ok, auto err) { Playfab::Login(ok, err); });
    ASSERT_TRUE(first) << lastError.Report();
    EXPECT_TRUE(first->value("NewlyCreated", false));
    vd::BackendService::ForgetSessions();
    auto second = Await([](auto ok, auto err) { Playfab::Login(ok, err); });
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->value("NewlyCreated", true));
    EXPECT_EQ(second->value("PlayFabId", ""), first->value("PlayFabId", ""));
    EXPECT_EQ(Data::Get(keys::PlayerId), "");  // not named yet
}

TEST_F(LeaderboardServerTest, NamedLogInPostsTheLevelUnderTheWorldAndTheCountry) {
    Seed("Bob", "FR", "VALDRUNE", 9);
    Data::Set(keys::CurrentLevel, 2);  // the third level
    LeaderboardController& board = *LeaderboardController::Get();
    LoginOutcome o = NamedLogin(board, "Ann", "US");
    ASSERT_TRUE(o.result);
    EXPECT_FALSE(Data::Get(keys::PlayerId).empty());
    EXPECT_EQ(LeaderboardData::UserInfoCurrent.Name, "Ann");
    EXPECT_EQ(LeaderboardData::UserInfoCurrent.CountryCode, "US");
    ASSERT_EQ(board.Rows().size(), 2u);
    EXPECT_EQ(board.Rows()[0].Name, "Bob");
    EXPECT_EQ(board.Rows()[1].Name, "Ann");
    EXPECT_EQ(board.Rows()[1].Stat, 3);  // 0-based 2 shows as level 3
    EXPECT_EQ(board.Rows()[1].PlayerId, Data::Get(keys::PlayerId));
    EXPECT_EQ(board.OwnIndex(), 2);
    // The country tab reads the player's own country only.
    LeaderboardData::IsWorldTab = false;
    ASSERT_TRUE(ResetAndWait(board));
    ASSERT_EQ(board.Rows().size(), 1u);
    EXPECT_EQ(board.Rows()[0].Name, "Ann");
    board.GetUserInfoCurrent();
    EXPECT_EQ(board.OwnIndex(), 1);
    // A second run of the game logs in silently and finds the name again.
    LeaderboardData::Clear();
    vd::BackendService::ForgetSessions();
    ASSERT_TRUE(ResetAndWait(board));
    EXPECT_EQ(LeaderboardData::UserInfoCurrent.Name, "Ann");
    EXPECT_EQ(LeaderboardData::UserInfoCurrent.CountryCode, "US");
}

TEST_F(LeaderboardServerTest, ATakenNameAndBadNamesAreRefusedAndTheWindowSaysSo) {
    Seed("Ann", "US", "VALDRUNE", 1);
    LeaderboardController& board = *LeaderboardController::Get();
    EXPECT_TRUE(NamedLogin(board, "ann", "US").nameRefused);  // display names are unique in any case
    EXPECT_TRUE(Data::Get(keys::PlayerId).empty());
    // Names with the records' separators or markup, and codes outside the catalogue, never leave the device.
    for (auto [name, code] : std::vector<std::pair<std::string, std::string>>{
             {"Ann|HALLOWEEN", "US"}, {"Ann_Smith", "US"}, {"<i>Ann</i>", "US"}, {"Ann", "HALLOWEEN"}}) {
        LoginOutcome o;
        board.Login(
            name, code, [&] { o.result = true; }, [&] { o.nameRefused = true; }, [&] { o.network = true; });
        EXPECT_TRUE(o.nameRefused) << name;
        EXPECT_EQ(vd::HttpClient::InFlight(), 0) << name;
    }
    // The window: an empty name warns without a request; a taken one shows the Part's message.
    PopupController::Instance()->Show<LeaderboardLoginPopup>();
    auto* login = PopupController::Instance()->Get<LeaderboardLoginPopup>();
    login->OnClickOKButton();
    EXPECT_EQ(login->textWarning->text, "Name can't be empty!");
    login->inputName->SetText("Ann");
    login->ChangeCurrent(ResourcesController::Country->GetDataByCode("US"));
    login->OnClickOKButton();
    EXPECT_TRUE(login->connecting->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !login->connecting->activeSelf(); }));
    EXPECT_EQ(login->textWarning->text, "The name you choose already exists!");
    EXPECT_FALSE(login->btnDisable->activeSelf());
}

TEST_F(LeaderboardServerTest, PagesOfAHundredAndTheExactOwnRankBeyondThem) {
    for (int i = 0; i < 150; ++i) Seed("P" + std::to_string(1000 + i), i % 2 ? "FR" : "US", "VALDRUNE", 10);
    Data::Set(keys::CurrentLevel, 5);
    LeaderboardController& board = *LeaderboardController::Get();
    ASSERT_TRUE(NamedLogin(board, "Ann", "US").result);
    ASSERT_EQ(board.Rows().size(), 100u);
    EXPECT_EQ(board.Rows().front().Index, 1);
    EXPECT_EQ(board.Rows().back().Index, 100);
    // Not among the first hundred: the back-end's own-row call gives the exact rank.
    ASSERT_TRUE(RunUntil([&] { return board.OwnIndexExact(); }));
    EXPECT_EQ(board.OwnIndex(), 151);
    bool more = false;
    board.GetMoreLeaderboard([&] { more = true; }, false);
    ASSERT_TRUE(RunUntil([&] { return more; }));
    ASSERT_EQ(board.Rows().size(), 151u);
    EXPECT_EQ(board.Rows()[100].Index, 101);
    EXPECT_EQ(board.Rows().back().PlayerId, Data::Get(keys::PlayerId));
    // The window pages through ten rows at a time and asks for the next hundred at the last loaded page.
    PopupController::Instance()->Show<LeaderboardPopup>();
    auto* window = PopupController::Instance()->Get<LeaderboardPopup>();
    ASSERT_TRUE(RunUntil([&] { return window->content->activeSelf() && vd::HttpClient::InFlight() == 0; }));
    EXPECT_EQ(window->rank->text, "World rank: 151");  // exact, not "+ 100"
    EXPECT_FALSE(window->previousButton->activeSelf());
    EXPECT_TRUE(window->nextButton->activeSelf());
    for (int p = 1; p < 10; ++p) window->OnClickNextButton();
    EXPECT_EQ(window->items[0]->index->text, "91");
    EXPECT_TRUE(window->previousButton->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return board.Rows().size() == 151u && window->nextButton->activeSelf(); }));
    window->OnClickNextButton();
    EXPECT_EQ(window->items[0]->index->text, "101");
    window->Close();
    // The country board: 75 US players and Ann.
    LeaderboardData::IsWorldTab = false;
    ASSERT_TRUE(ResetAndWait(board));
    EXPECT_EQ(board.Rows().size(), 76u);
    board.GetUserInfoCurrent();
    EXPECT_EQ(board.OwnIndex(), 76);
}

TEST_F(LeaderboardServerTest, TwoQuickResetsLoadOnePageOnly) {
    for (int i = 0; i < 150; ++i) Seed("P" + std::to_string(1000 + i), "US", "VALDRUNE", 10);
    LeaderboardController& board = *LeaderboardController::Get();
    ASSERT_TRUE(NamedLogin(board, "Ann", "US").result);
    int done = 0;
    board.Reset([&] { ++done; });
    board.Reset([&] { ++done; });
    ASSERT_TRUE(RunUntil([&] { return done > 0 && !board.Loading(); }));
    RunUntil([] { return false; }, 0.3);
    EXPECT_EQ(done, 1);  // the earlier load was replaced
    ASSERT_EQ(board.Rows().size(), 100u);
    for (size_t i = 0; i < board.Rows().size(); ++i) EXPECT_EQ(board.Rows()[i].Index, static_cast<int>(i) + 1);
}

TEST_F(LeaderboardServerTest, TopHundredChecksAtRankHundredAndHundredOne) {
    for (int i = 0; i < 99; ++i) Seed("M" + std::to_string(100 + i), "US", "HALLOWEEN", 200 - i);
    struct Case {
        int medals;
        bool inTop;
    };
    for (Case c : {Case{102, true}, Case{90, false}}) {
        NewDevice();
        Data::Set(keys::TotalGoldMedal, c.medals);
        LeaderboardRescuePartyController& party = *LeaderboardRescuePartyController::Get();
        // Unnamed: the check does nothing.
        int calls = 0;
        party.IsTop100([&] { ++calls; });
        EXPECT_EQ(vd::HttpClient::InFlight(), 0);
        ASSERT_TRUE(NamedLogin(party, "Medal" + std::to_string(c.medals), "US").result);
        calls = 0;
        party.IsTop100([&] { ++calls; });
        RunUntil([&] { return calls > 0 || (!party.Loading() && vd::HttpClient::InFlight() == 0); }, 10);
        EXPECT_EQ(calls, c.inTop ? 1 : 0) << c.medals;
        // The medal board's number column is the medal count itself.
        if (c.inTop) {
            EXPECT_EQ(party.OwnIndex(), 100);
            EXPECT_EQ(party.Rows().back().Stat - 1, c.medals);
        }
    }
}

TEST_F(LeaderboardServerTest, TheTurkeyRankPostsTheCommittedTotal) {
    serverNowMs = 1643716800000;  // 2022-02-01, inside the Thanksgiving ranking's season
    Data::SetInt("TOTAL_LETTER", 12);
    Data::SetInt("TOTAL_LETTER_TEXT", 30);  // turkeys of a level not yet won
    TGRankController& rank = *TGRankController::Get();
    ASSERT_TRUE(NamedLogin(rank, "Gobbler", "US").result);
    ASSERT_EQ(rank.Rows().size(), 1u);
    EXPECT_EQ(rank.Rows()[0].Stat - 1, 12);
    serverNowMs = 1634299200000;
}

TEST_F(LeaderboardServerTest, AnExpiredSessionLogsInAgainOnceAndRepeatsTheCall) {
    LeaderboardController& board = *LeaderboardController::Get();
    ASSERT_TRUE(NamedLogin(board, "Ann", "US").result);
    vd::BackendService::SpoilSession(vd::BackendService::Session::Account);
    Data::Set(keys::CurrentLevel, 7);
    ASSERT_TRUE(ResetAndWait(board));
    ASSERT_EQ(board.Rows().size(), 1u);
    EXPECT_EQ(board.Rows()[0].Stat, 8);
}

TEST_F(LeaderboardServerTest, ACountryCodeOutsideTheCatalogueIsNeverAStatistic) {
    LeaderboardController& board = *LeaderboardController::Get();
    ASSERT_TRUE(NamedLogin(board, "Ann", "US").result);
    // As if a record or a name had brought back "HALLOWEEN" as the country.
    LeaderboardData::UserInfoCurrent.CountryCode = "HALLOWEEN";
    Data::Set(keys::CurrentLevel, 3);
    ASSERT_TRUE(ResetAndWait(board));
    auto medals = Await([](auto ok, auto err) { Playfab::GetLeaderboard("HALLOWEEN", 0, ok, err); });
    ASSERT_TRUE(medals);
    EXPECT_TRUE((*medals)["Leaderboard"].empty());
    LeaderboardData::IsWorldTab = false;
    ASSERT_TRUE(ResetAndWait(board));
    EXPECT_TRUE(board.Rows().empty());
}

TEST_F(LeaderboardServerTest, TheWindowShowsTheBoardAndEveryFailureEndsItsIndicator) {
    Seed("Bob", "US", "VALDRUNE", 9);
    Data::Set(keys::CurrentLevel, 4);
    ASSERT_TRUE(NamedLogin(*LeaderboardController::Get(), "Ann", "US").result);
    auto* window = PopupController::Instance()->Get<LeaderboardPopup>();
    ASSERT_TRUE(window->gameObject().activeSelf());  // the log-in opened it
    ASSERT_TRUE(RunUntil([&] { return window->content->activeSelf(); }));
    EXPECT_EQ(window->name->text, "Ann");
    EXPECT_EQ(window->rank->text, "World rank: 2");
    EXPECT_TRUE(window->items[0]->gameObject().activeSelf());
    EXPECT_TRUE(window->items[0]->rank1->activeSelf());
    EXPECT_TRUE(window->items[1]->backgroundCurrent->activeSelf());
    EXPECT_FALSE(window->items[2]->gameObject().activeSelf());
    EXPECT_FALSE(window->nextButton->activeSelf());
    window->OnClickCountryTab();
    ASSERT_TRUE(RunUntil([&] { return window->content->activeSelf(); }));
    EXPECT_EQ(window->rank->text, "Country rank: 2");
    // The server goes away: the next reset ends in the offline panel with the network message.
    server->Stop();
    window->OnClickWorldTab();
    ASSERT_TRUE(RunUntil([&] { return window->bg2->activeSelf(); }));
    EXPECT_FALSE(window->loading->activeSelf());
    EXPECT_EQ(window->bg2Message->text, "Check your network connection again!");
}

TEST_F(LeaderboardServerTest, ASilentServerTimesOutIntoTheNetworkMessage) {
    LeaderboardController& board = *LeaderboardController::Get();
    ASSERT_TRUE(NamedLogin(board, "Ann", "US").result);
    PopupController::Instance()->DismissAll();
    // A port that accepts and never answers stands in for a hung server.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd, 8);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    vd::BackendService::SetBaseUrl("http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)));
    vd::HttpClient::SetTimeouts(0.3, 0.5);
    PopupController::Instance()->Show<LeaderboardPopup>();
    auto* window = PopupController::Instance()->Get<LeaderboardPopup>();
    EXPECT_TRUE(window->loading->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return window->bg2->activeSelf(); }, 3));
    EXPECT_FALSE(window->loading->activeSelf());
    close(fd);
}
