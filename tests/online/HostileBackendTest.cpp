// The game against a back-end that misbehaves: answers too large (announced or
// sent), never ending (in their body or in their headers), dripping, bad or too deeply
// nested JSON, a session ticket that tries to inject headers, and numbers at
// every limit. Whatever it does, the restore flow ends in time, within the
// answer limit's memory, with its message on screen, and the save holds
// nothing of it.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "HostileServer.h"
#include "ServerKit.h"
#include "data/Data.h"
#include "online/CloudBackup.h"
#include "online/OnlinePopups.h"
#include "platform/HttpLimits.h"
#include "platform/PreferenceStore.h"
#include "platform/SocialSignIn.h"
#include "ui/PopupController.h"

namespace {

// The process's peak resident memory since the last ResetPeak, in MiB.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
long PeakMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) / 1024;
    return 0;
}

std::string Ok(const std::string& data) { return R"({"code":200,"status":"OK","data":)" + data + "}"; }
const std::string kLogin = Ok(R"({"PlayFabId":"P1","SessionTicket":"t1","NewlyCreated":false})");

// The social network answers as it should, so that the back-end's own answers are the ones on trial.
std::map<std::string, HostileServer::Behaviour> WithSocialNetwork(std::map<std::string, HostileServer::Behaviour> s) {
    s.emplace("/Social/SignUp", HostileServer::Json(Ok(R"({"SocialId":"0123456789abcdef0123456789abcdef",)"
                                                       R"("Credential":"c2VjcmV0"})")));
    s.emplace("/Social/SignIn", HostileServer::Json(Ok(R"({"AccessToken":"vst1.e30.c2ln"})")));
    return s;
}

// Records as a server would hold them, with `level` and `coins` in their fields.
std::string UserData(const std::string& level, const std::string& coins) {
    const std::string part1 = "3_" + level + "_" + coins + "_0_0_True_True_True_False_False_False_0_Ann_US___0";
    return Ok(R"({"Data":{"data_part1":{"Value":")" + part1 + R"("}}})");
}

}  // namespace

class HostileBackendTest : public ServerFixture {};

TEST_F(HostileBackendTest, WhateverTheBackEndDoesTheRestoreEndsWithItsMessageAndStoresNothing) {
    server->Stop();  // the real service steps aside for the hostile one
    vd::HttpClient::SetTimeouts(1, 1.5);
    vd::HttpLimits::SetMaxAnswerBytes(1u << 20);
    struct Case {
        const char* name;
        std::map<std::string, HostileServer::Behaviour> script;
        HostileServer::Behaviour fallback;
        std::string outcome;  // in CloudBackup::LastOutcome()
    };
    const std::string nested = std::string(100000, '[') + std::string(100000, ']');
    const std::vector<Case> cases = {
        {"4 GiB announced", {}, HostileServer::Announce(4ull << 30), "larger than 1048576 bytes"},
        {"chunks without end", {}, HostileServer::EndlessChunks(), "larger than 1048576 bytes"},
        {"header lines without end", {}, HostileServer::EndlessHeaders(), "headers are larger than"},
        {"one header line without end", {}, HostileServer::EndlessHeaders(true), "headers are larger than"},
        {"one byte at a time", {}, HostileServer::Drip(20), "timed out"},
        {"not JSON", {}, HostileServer::Json("{\"code\":200,"), "bad answer"},
        {"nested too deeply", {}, HostileServer::Json(nested), "bad answer"},
        {"error code past 64 bits",
         {},
         HostileServer::Json(R"({"code":400,"error":"X","errorCode":1e400,"errorMessage":"no"})", 400),
         "failed"},
        {"a ticket with a line break",
         {{"/Client/LoginWithFacebook",
           HostileServer::Json(Ok(
               R"({"PlayFabId":"P1","SessionTicket":"t\r\nX-Injected: 1\r\n\r\nPOST /Client/UpdateUserData HTTP/1.1"})"))}},
         {},
         "no usable session ticket"},
        {"a level at the 32-bit limit",
         {{"/Client/LoginWithFacebook", HostileServer::Json(kLogin)},
          {"/Client/GetUserData", HostileServer::Json(UserData("2147483647", "10"))}},
         {},
         "data_part1 field 1 (level)"},
        {"a billion coins",
         {{"/Client/LoginWithFacebook", HostileServer::Json(kLogin)},
          {"/Client/GetUserData", HostileServer::Json(UserData("3", "1000000000"))}},
         {},
         "data_part1 field 2 (coins)"},
    };
    for (const Case& c : cases) {
        HostileServer hostile;
        hostile.script = WithSocialNetwork(c.script);
        if (c.fallback) hostile.fallback = c.fallback;
        vd::BackendService::SetBaseUrl(hostile.BaseUrl());
        vd::BackendService::ForgetSessions();
        Data::Set(keys::CoinTotal, 77);
        Data::Set(keys::CurrentLevel, 5);
        const int keysBefore = vd::PreferenceStore::Current().Count();
        const int versionBefore = Data::Get(keys::DataVersion);
        ResetPeak();
        const long peakBefore = PeakMiB();
        const auto start = std::chrono::steady_clock::now();
        CloudBackup::Start(false);
        EXPECT_TRUE(RunUntil([] { return !CloudBackup::Running(); }, 6)) << c.name;
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(took, 4.0) << c.name;
        EXPECT_LT(PeakMiB() - peakBefore, 64) << c.name;
        EXPECT_NE(CloudBackup::LastOutcome().find(c.outcome), std::string::npos)
            << c.name << ": " << CloudBackup::LastOutcome();
        EXPECT_TRUE(PopupController::Instance()->Get<OnlineNoticePopup>()->gameObject().activeSelf()) << c.name;
        EXPECT_EQ(Data::Get(keys::CoinTotal), 77) << c.name;
        EXPECT_EQ(Data::Get(keys::CurrentLevel), 5) << c.name;
        EXPECT_EQ(Data::Get(keys::DataVersion), versionBefore) << c.name;
        EXPECT_EQ(vd::PreferenceStore::Current().Count(), keysBefore) << c.name;
        for (const std::string& request : hostile.Requests())
            EXPECT_EQ(request.find("X-Injected"), std::string::npos) << c.name << ": the game sent\n" << request;
        PopupController::Instance()->Get<OnlineNoticePopup>()->Close();
        RunUntil([] { return vd::HttpClient::InFlight() == 0; }, 3);
    }
    vd::HttpLimits::SetMaxAnswerBytes(4u << 20);
}

TEST(HttpLimitsTest, AddressesAndHeaders) {
    struct Address {
        std::string url;
        std::string error;  // a part of the error, "" when usable
    };
    for (const Address& a : std::vector<Address>{{"http://127.0.0.1:8080", ""},
                                                 {"http://localhost:1", ""},
                                                 {"http://[::1]:9000/api/", ""},
                                                 {"https://play.example.org", ""},
                                                 {"http://play.example.org:8080", "needs an https:// address"},
                                                 {"http://10.0.0.2", "needs an https:// address"},
                                                 {"ftp://127.0.0.1", "not an http:// or https:// address"},
                                                 {"http://127.0.0.1:0", "no valid port"},
                                                 {"http://127.0.0.1:99999", "no valid port"},
                                                 {"https://a\r\nb", "control character"},
                                                 {"https://", "names no host"}}) {
        const std::string error = vd::HttpLimits::Parse(a.url).error;
        if (a.error.empty()) EXPECT_EQ(error, "") << a.url;
        else EXPECT_NE(error.find(a.error), std::string::npos) << a.url << ": " << error;
    }
    EXPECT_EQ(vd::HttpLimits::Parse("http://[::1]:9000/api/").prefix, "/api");
    EXPECT_EQ(vd::HttpLimits::HeaderProblem("X-Authorization", "abc-DEF_123.=/+"), "");
    for (const std::string& bad :
         {std::string("a\r\nX-Evil: 1"), std::string("a\nb"), std::string("a\0b", 3), std::string("a\x7f")})
        EXPECT_NE(vd::HttpLimits::HeaderProblem("X-Authorization", bad), "");
    EXPECT_NE(vd::HttpLimits::HeaderProblem("X Auth", "v"), "");
    EXPECT_NE(vd::HttpLimits::HeaderProblem("X-Auth:", "v"), "");
}

TEST_F(HostileBackendTest, AHeaderWithALineBreakIsNeverSent) {
    HostileServer hostile;
    vd::HttpResponse got;
    bool done = false;
    vd::HttpClient::Post(hostile.BaseUrl(), "/Client/GetUserData", "{}", {{"X-Authorization", "t\r\nX-Injected: 1"}},
                         [&](vd::HttpResponse& r) { got = r, done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }, 3));
    EXPECT_EQ(got.failure, vd::HttpFailure::BadHeader) << got.error;
    EXPECT_TRUE(hostile.Requests().empty());
}

TEST_F(HostileBackendTest, HttpsIsUsedOnlyWithACertificateTheGameTrusts) {
    const std::string dir = scratch.string();
    const std::string cert = dir + "/cert.pem", key = dir + "/key.pem";
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -addext "
        "subjectAltName=IP:127.0.0.1 -days 1 -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "the openssl command is not installed";
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    tls.Post("/Client/GetPlayerProfile", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"code":200,"status":"OK","data":{}})", "application/json");
    });
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { tls.listen_after_bind(); });
    auto post = [&](const std::string& host = "127.0.0.1") {
        vd::HttpResponse got;
        bool done = false;
        vd::HttpClient::Post("https://" + host + ":" + std::to_string(port), "/Client/GetPlayerProfile", "{}", {},
                             [&](vd::HttpResponse& r) { got = r, done = true; });
        EXPECT_TRUE(RunUntil([&] { return done; }, 5));
        return got;
    };
    // A certificate nobody vouches for is refused; once its authority is trusted, the answer comes.
    const vd::HttpResponse untrusted = post();
    EXPECT_EQ(untrusted.failure, vd::HttpFailure::Insecure) << untrusted.error;
    vd::HttpLimits::SetTrustedCaFile(cert);
    const vd::HttpResponse trusted = post();
    // A trusted certificate of another host (it names 127.0.0.1 only) is refused too.
    const vd::HttpResponse otherHost = post("localhost");
    vd::HttpLimits::SetTrustedCaFile("");
    EXPECT_EQ(otherHost.failure, vd::HttpFailure::Insecure) << otherHost.error;
    EXPECT_TRUE(trusted.answered()) << trusted.error;
    EXPECT_EQ(trusted.status, 200);
    tls.stop();
    serving.join();
}
