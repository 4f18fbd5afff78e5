// The local analytics service (its JSON-lines log and the watched remote
// configuration), the pacing values taken from it, and the ads settings.
#include <fstream>

#include "AdsFixture.h"
#include "ads/ToponAdsManager.h"
#include "platform/DateTime.h"
#include "platform/RemoteConfigFile.h"

namespace {
// Replaces the whole file. The temporary stream closes at the end of the statement, so the text is
// on disk before the next line of a test reads it.
void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }
}  // namespace

class AnalyticsService : public AdsFixture {
protected:
    // The service looks for this name in the data directory, which SetUp points at dir.
    std::filesystem::path RemoteFile() const { return dir / "remote_config.json"; }
};

TEST_F(AnalyticsService, EveryEventIsOneJsonLineWithItsTime) {
    vd::Analytics::ProgressionEvent(vd::ProgressionStatus::Complete, "Level_1");
    vd::Analytics::AdEvent(vd::GAAdAction::FailedShow, vd::GAAdType::Interstitial, "topon", "Interstitial");
    // Starts at -1 so that the 0 expected below proves ReadAll has set the count of bad lines.
    int bad = -1;
    const auto events = vd::AnalyticsLog::ReadAll((dir / "analytics.jsonl").string(), &bad);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(events[0]["event"], "progression");
    EXPECT_EQ(events[0]["status"], "complete");
    EXPECT_EQ(events[0]["progression"], "Level_1");
    EXPECT_TRUE(vd::DateTime::ParseIso(events[0]["time"].get<std::string>()));
    EXPECT_EQ(events[1]["action"], "failed_show");
    EXPECT_EQ(events[1]["type"], "interstitial");
    EXPECT_EQ(events[1]["network"], "topon");
    EXPECT_EQ(events[1]["placement"], "Interstitial");
}

TEST_F(AnalyticsService, RemoteValuesArriveAfterTheDelayAndAgainWhenTheFileChanges) {
    // One value is a text and the other a number; the number is accepted too and comes back as the
    // text "45".
    Write(RemoteFile(), R"({"ADSP": "1", "INTER_ADS": 45})");
    // Replaces the offline setting of the fixture, and has to come before Initialize for the
    // answer to arrive at all.
    vd::Analytics::SetRemoteConfigDelay(2);
    int updates = 0;
    vd::Connection heard = vd::Analytics::RemoteConfigsUpdated().Connect([&] { ++updates; });
    vd::Analytics::Initialize();
    // 1.9 s and then 0.2 s more bracket the 2 s delay.
    Run(1.9);
    EXPECT_EQ(updates, 0);
    // The trailing space tells this fallback from a stored "0". It matters at the end of the test,
    // where the last stored value is "0" and "0 " shows that it is gone.
    EXPECT_EQ(vd::Analytics::GetRemoteConfigsValueAsString("ADSP", "0 "), "0 ") << "no answer yet";
    Run(0.2);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(vd::Analytics::GetRemoteConfigsValueAsString("ADSP", "0 "), "1");
    EXPECT_EQ(vd::Analytics::GetRemoteConfigsValueAsString("INTER_ADS", "30"), "45");

    Run(3);
    EXPECT_EQ(updates, 1) << "an unchanged file raises nothing";
    Write(RemoteFile(), R"({"ADSP": "0", "INTER_ADS": "20", "START_ADS_LV": "5"})");
    // 1.1 s is enough for the watch to notice a changed file; the steps below rely on the same
    // wait.
    Run(1.1);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(vd::Analytics::GetRemoteConfigsValueAsString("START_ADS_LV", "3"), "5");

    // A list is no valid value, so the file is refused and the values of the one before stay in
    // force.
    Write(RemoteFile(), R"({"ADSP": [1]})");
    Run(1.1);
    EXPECT_EQ(updates, 2) << "a bad file raises nothing";
    EXPECT_EQ(vd::Analytics::GetRemoteConfigsValueAsString("ADSP", "x"), "0") << "and keeps the values";
    EXPECT_TRUE(vd::Log::CapturedContains(RemoteFile().string()));
    EXPECT_TRUE(vd::Log::CapturedContains("\"ADSP\" must be a text"));

    // Removing the file counts as a change: it raises the third update and drops the stored
    // values, unlike a bad file, which keeps them.
    std::filesystem::remove(RemoteFile());
    Run(1.1);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(vd::Analytics::GetRemoteConfigsValueAsString("ADSP", "0 "), "0 ");
}

// The delay of -1 from SetUp stays in force here. The file does hold a value, so the silence comes
// from being offline and not from having nothing to say.
TEST_F(AnalyticsService, OfflineTheRemoteNeverAnswers) {
    Write(RemoteFile(), R"({"ADSP": "1"})");
    int updates = 0;
    vd::Connection heard = vd::Analytics::RemoteConfigsUpdated().Connect([&] { ++updates; });
    vd::Analytics::Initialize();
    Run(30);
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(vd::Analytics::IsRemoteConfigsReady());
}

TEST_F(AnalyticsService, PacingValuesFromTheRemoteWithTheirDefaultsAndParseFailures) {
    struct Case {
        const char* file;  // nullptr: no file, the service answers without values
        float inter;
        int start;
    };
    // With no file both values become the adapter's own defaults, 30 and 3, not the 60 and 2 that
    // SetUp stores. A value that cannot be parsed leaves the stored one: "abc" keeps 60, and
    // START_ADS_LV stays 2 although its "4" is valid, because the interval is parsed first and its
    // failure ends the step. In the last case 20 is already taken when "x" fails.
    for (const Case c : {Case{nullptr, 30, 3}, Case{R"({"INTER_ADS": " 45 ", "START_ADS_LV": "4"})", 45, 4},
                         Case{R"({"INTER_ADS": "abc", "START_ADS_LV": "4"})", 60, 2},
                         Case{R"({"INTER_ADS": "20", "START_ADS_LV": "x"})", 20, 2}}) {
        // Each case needs a new directory, new singletons and the stored 60 and 2 again. The
        // framework has already run SetUp once, so TearDown comes first, and its own final
        // TearDown then pairs with the last SetUp here.
        AdsFixture::TearDown();
        AdsFixture::SetUp();
        if (c.file) Write(RemoteFile(), c.file);
        vd::Analytics::SetRemoteConfigDelay(0.5);
        // The test does not call Initialize itself; starting the adapter is what sets the service
        // going, and the 1 s run outlasts the 0.5 s delay.
        auto* ads = Create<ToponAdsManager>();
        Run(1);
        const std::string label = c.file ? c.file : "no file";
        EXPECT_FLOAT_EQ(BaseAdsManager::INTER_ADS, c.inter) << label;
        EXPECT_EQ(BaseAdsManager::START_ADS_LV, c.start) << label;
        EXPECT_EQ(ads->ReturnADStartLvl(), c.start) << label;
    }
    // This message belongs to the last case, whose capture is still running after the loop.
    EXPECT_TRUE(vd::Log::CapturedContains("START_ADS_LV 'x' is not a whole number"));
}

TEST_F(AnalyticsService, AManagerCreatedAfterTheAnswerStillTakesTheValues) {
    Write(RemoteFile(), R"({"INTER_ADS": "25"})");
    vd::Analytics::SetRemoteConfigDelay(0);
    // The answer arrives while no manager exists to hear the update, so the manager has to read
    // the present values when it is created. No frame runs after Create, which shows that it does
    // so at once.
    vd::Analytics::Initialize();
    Run(1);
    Create<ToponAdsManager>();
    EXPECT_FLOAT_EQ(BaseAdsManager::INTER_ADS, 25);
    // The log line joins the two pacing values: 25 from the file, and 3, the default for the
    // START_ADS_LV it leaves out.
    EXPECT_TRUE(vd::Log::CapturedContains("25_3"));
}

class AdSettingsFile : public AdsFixture {};

TEST_F(AdSettingsFile, NestedKeysAndTheMostSpecificFillWins) {
    // Nothing loads this file explicitly: the first lookup after the Reset in SetUp reads ads.json
    // from the data directory, so it must be written before any lookup.
    Write(dir / "ads.json", R"({"fill": 0.5, "max": {"sdk_key": "K", "rewarded": {"fill": 0, "reward": false}},
                                "interstitial": {"latency": 3}, "topon": {"latency": 1}})");
    EXPECT_EQ(vd::AdSettings::Id("max.sdk_key"), "K");
    EXPECT_EQ(vd::AdSettings::FillFor("max", vd::AdKind::Rewarded).fill, 0);
    EXPECT_FALSE(vd::AdSettings::FillFor("max", vd::AdKind::Rewarded).reward);
    // Neither max nor banner sets a fill of its own, so the general 0.5 applies, while
    // max.rewarded above overrides it with 0.
    EXPECT_EQ(vd::AdSettings::FillFor("max", vd::AdKind::Banner).fill, 0.5);
    EXPECT_EQ(vd::AdSettings::FillFor("topon", vd::AdKind::Interstitial).latency, 1) << "network over kind";
    // max has no latency of its own, so the 3 given for interstitials applies; for topon the
    // network's 1 came first.
    EXPECT_EQ(vd::AdSettings::FillFor("max", vd::AdKind::Interstitial).latency, 3);
    ASSERT_TRUE(vd::AdSettings::ApplyText("max.rewarded.fill=1, close=manual").ok());
    EXPECT_EQ(vd::AdSettings::FillFor("max", vd::AdKind::Rewarded).fill, 1) << "the command line over the file";
    // close=manual carries no prefix and so reaches the TopOn banner as well.
    EXPECT_FALSE(vd::AdSettings::FillFor("topon", vd::AdKind::Banner).autoClose);
}

TEST_F(AdSettingsFile, BadSettingsAreNamedAndNothingOfTheTextApplies) {
    for (const char* bad : {"fill=1.5", "latency=-1", "load_failures=two", "reward=maybe", "close=later",
                            "max.rewarded.bogus=1", "admob.fill=1", "max.sdk", "fill"}) {
        // The valid latency=7 stands before the bad entry, so applying entries one by one would
        // leave it set. The default of 0.5 checked below shows that the whole text is dropped.
        const vd::Status applied = vd::AdSettings::ApplyText(std::string("latency=7,") + bad);
        ASSERT_FALSE(applied.ok()) << bad;
        // The error must name the part before the equals sign. For "max.sdk" and "fill", which
        // have none, find returns npos and substr takes the whole text.
        EXPECT_NE(applied.error().find(std::string(bad).substr(0, std::string(bad).find('='))), std::string::npos)
            << applied.error();
        EXPECT_EQ(vd::AdSettings::FillFor("max", vd::AdKind::Rewarded).latency, 0.5) << bad;
    }
    // A value nested in a file is reported by its dotted name, the same form that ApplyText takes.
    Write(dir / "bad.json", R"({"max": {"rewarded": {"fill": "lots"}}})");
    const vd::Status used = vd::AdSettings::UseFile((dir / "bad.json").string());
    ASSERT_FALSE(used.ok());
    EXPECT_NE(used.error().find("bad.json"), std::string::npos);
    EXPECT_NE(used.error().find("max.rewarded.fill"), std::string::npos);

    vd::AdSettings::Reset();  // read afresh, as at the next start
    Write(dir / "ads.json", "{ not json");
    EXPECT_EQ(vd::AdSettings::FillFor("max", vd::AdKind::Banner).fill, 1) << "a broken file leaves the defaults";
    EXPECT_TRUE(vd::Log::CapturedContains("not valid JSON"));
}

// What stopped the game at start-up: each is named, with the file, and the defaults are used.
TEST_F(AdSettingsFile, AnyBadFileIsNamedAndTheGameStartsOnTheDefaults) {
    // Builds 50000 objects, each inside the one before, around a single 1. The text is well-formed
    // JSON, so its depth is the one reason to refuse it.
    std::string deep;
    for (int i = 0; i < 50000; ++i) deep += "{\"a\":";
    deep += "1" + std::string(50000, '}');
    struct Case {
        const char* name;
        // A function and not a text, because one case has to make a folder at the path instead of
        // writing a file.
        std::function<void(const std::filesystem::path&)> make;
        const char* message;
    };
    // 1e400 is beyond the largest double, about 1.8e308. 18446744073709551615 is 2^64 - 1, which
    // fits an unsigned 64-bit integer but no signed one. The lambdas hold deep by reference, so it
    // has to outlive this table.
    const Case cases[] = {
        {"HugeNumber", [&](const auto& p) { Write(p, R"({"max": {"fill": 1e400}})"); },
         "max.fill: the number 1e400 is out of range"},
        {"LargestUnsigned", [&](const auto& p) { Write(p, R"({"load_failures": 18446744073709551615})"); },
         "ads setting 'load_failures'"},
        {"Folder", [](const auto& p) { std::filesystem::create_directory(p); }, "is a folder, not a file"},
        {"NestedFiftyThousandDeep", [&](const auto& p) { Write(p, deep); }, "nested deeper than 64 levels"},
    };
    // Each case goes through both ways in: a file named explicitly, whose error comes back in the
    // status, and ads.json found on the first lookup, where the message is looked for in the log.
    for (const Case& c : cases) {
        const auto path = dir / (std::string(c.name) + ".json");
        c.make(path);
        const vd::Status used = vd::AdSettings::UseFile(path.string());
        ASSERT_FALSE(used.ok()) << c.name;
        EXPECT_NE(used.error().find(path.string()), std::string::npos) << used.error();
        EXPECT_NE(used.error().find(c.message), std::string::npos) << used.error();
        // The same file in the data directory, found at start-up.
        vd::AdSettings::Reset();
        // The case before left its ads.json behind. After the folder case that is a directory,
        // which Write could not open as a file, so it has to go first.
        std::filesystem::remove_all(dir / "ads.json");
        c.make(dir / "ads.json");
        EXPECT_EQ(vd::AdSettings::FillFor("max", vd::AdKind::Banner).fill, 1) << c.name;
        EXPECT_TRUE(vd::Log::CapturedContains(c.message)) << c.name;
    }
}

TEST_F(AnalyticsService, ABadRemoteConfigurationIsNamedAndKeepsNoValue) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"INTER_ADS": 1e400})", "INTER_ADS: the number 1e400 is out of range"},
        {std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 64 levels"},
        {R"({"INTER_ADS": {"nested": 1}})", "the value of \"INTER_ADS\" must be a text"},
    };
    // Loads the file directly, without the service or its delay. Each text gets a new object, so
    // the empty values show that a failed load keeps nothing it had read up to the error.
    for (const auto& [text, message] : cases) {
        Write(RemoteFile(), text);
        vd::RemoteConfigFile file(RemoteFile().string());
        const vd::Status loaded = file.Load();
        ASSERT_FALSE(loaded) << text.substr(0, 40);
        EXPECT_NE(loaded.error().find(message), std::string::npos) << loaded.error();
        EXPECT_TRUE(file.values().empty());
    }
    // The loop leaves a file under this name, and a directory cannot be created until it is
    // removed.
    std::filesystem::remove(RemoteFile());
    std::filesystem::create_directory(RemoteFile());
    vd::RemoteConfigFile folder(RemoteFile().string());
    // Unlike the ads settings, which report a folder as an error, the remote configuration treats
    // it as if there were no file.
    EXPECT_TRUE(folder.Load().ok()) << "a folder is no configuration at all: nothing is read";
}
