// The game's analytics events reach the back-end when it plays online: logged
// on the device as before, and sent to the back-end's analytics intake with
// the account's session, in the same form.
#include "ServerKit.h"
#include "platform/Analytics.h"
#include "platform/AnalyticsLog.h"
#include "platform/AnalyticsUpload.h"

namespace {

class AnalyticsUploadTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        vd::AnalyticsUpload::Reset();
        vd::AnalyticsLog::SetPath((scratch / "analytics.jsonl").string());
    }
    void TearDown() override {
        vd::AnalyticsLog::SetPath("");
        vd::AnalyticsUpload::Reset();
        ServerFixture::TearDown();
    }
};

TEST_F(AnalyticsUploadTest, EventsWaitForTheLogInAndReachTheBackEndAsLogged) {
    vd::Analytics::ProgressionEvent(vd::ProgressionStatus::Start, "Level_1");
    // Not logged in yet: the event waits.
    RunUntil([] { return false; }, 0.2);
    EXPECT_EQ(vd::AnalyticsUpload::Pending(), 1u);
    auto login = Await([](auto ok, auto err) { Playfab::Login(ok, err); });
    ASSERT_TRUE(login) << lastError.Report();
    vd::Analytics::ProgressionEvent(vd::ProgressionStatus::Complete, "Level_1");
    ASSERT_TRUE(RunUntil([] { return vd::AnalyticsUpload::Pending() == 0; }, 10));

    const auto device = vd::AnalyticsLog::ReadAll((scratch / "analytics.jsonl").string());
    const auto server = vd::AnalyticsLog::ReadAll((scratch / "server-analytics.jsonl").string());
    ASSERT_EQ(device.size(), 2u);
    ASSERT_EQ(server.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        nlohmann::json sent = server[i];
        EXPECT_EQ(sent["player"], login->value("PlayFabId", ""));
        sent.erase("player");
        sent.erase("received");
        EXPECT_EQ(sent, device[i]);
    }
}

}  // namespace
