// The online settings file of the data directory: a social secret left from
// older versions is ignored with a warning (no game holds a signing secret any
// more) while the other settings load; the social network's settings are
// checked like the back-end's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/OnlineSettings.h"
#include "platform/Paths.h"

namespace {

class OnlineSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("valdrune-online-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        before = vd::Paths::DataDir();
        vd::Paths::SetDataDir(dir.string());
        vd::OnlineSettings::Reset();
    }
    void TearDown() override {
        vd::OnlineSettings::Reset();
        vd::Paths::SetDataDir(before);
        std::filesystem::remove_all(dir);
    }
    vd::Status Load(const std::string& text) {
        std::ofstream(dir / "online.json") << text;
        return vd::OnlineSettings::Load();
    }
    std::filesystem::path dir;
    std::string before;
};

TEST_F(OnlineSettingsTest, AnOldSocialSecretIsIgnoredWithAWarning) {
    vd::Log::StartCapture();
    const vd::Status loaded =
        Load(R"({"title_id": "ABC12", "social_secret": "0123456789", "social_account": "/tmp/a.json"})");
    const std::vector<std::string> lines = vd::Log::StopCapture();
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(vd::OnlineSettings::TitleId(), "ABC12");
    EXPECT_EQ(vd::OnlineSettings::SocialAccount(), "/tmp/a.json");
    bool warned = false;
    for (const std::string& line : lines) {
        warned |= line.find("\"social_secret\" is no longer used") != std::string::npos;
        EXPECT_EQ(line.find("0123456789"), std::string::npos) << "the secret was logged: " << line;
    }
    EXPECT_TRUE(warned);
}

TEST_F(OnlineSettingsTest, TheSocialNetworksAddressIsHeldToTheAddressRules) {
    EXPECT_TRUE(Load(R"({"social_provider": "https://social.example.org"})"));
    EXPECT_EQ(vd::OnlineSettings::SocialProvider(), "https://social.example.org");
    const vd::Status plain = Load(R"({"social_provider": "http://social.example.org"})");
    ASSERT_FALSE(plain);
    EXPECT_NE(plain.error().find("social_provider"), std::string::npos) << plain.error();
}

}  // namespace
