#include "ServerKit.h"

#include "data/Data.h"
#include "online/DisplayName.h"
#include "platform/SocialSignIn.h"

void ServerFixture::SetUp() {
    OnlineFixture::SetUp();
    scratch = std::filesystem::temp_directory_path() / ("valdrune-online-test-" + NewDeviceId().substr(0, 12));
    std::filesystem::create_directories(scratch);
    vd::server::EmbeddedServerOptions options;
    options.sqlitePath = (scratch / "backend.db").string();
    options.dataDir = scratch.string();
    options.clockMs = [] { return serverNowMs.load(); };
    server = std::make_unique<vd::server::EmbeddedServer>(options);
    vd::Status started = server->Start();
    ASSERT_TRUE(started) << started.error();
    vd::BackendService::SetBaseUrl(server->BaseUrl());
    vd::BackendService::SetTitleId("");
    // Each test is a device of its own, with its own social identity.
    vd::SocialSignIn::SetAccountFile((scratch / "social-account.json").string());
    popups = LevelPopupSet::Install();
    // The service answers once its listening loop runs (any answer will do, a refusal included).
    bool answered = false;
    vd::HttpClient::Post(server->BaseUrl(), "/Client/GetPlayerProfile", "{}", {},
                         [&](const vd::HttpResponse& r) { answered = r.answered(); });
    ASSERT_TRUE(RunUntil([&] { return answered; }, 5));
}

void ServerFixture::TearDown() {
    // Goes first: it gives pending requests up to 2 seconds to finish while the server still runs.
    OnlineFixture::TearDown();
    popups = nullptr;
    if (server) server->Stop();
    server.reset();
    vd::BackendService::SetBaseUrl("");
    vd::SocialSignIn::Reset();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

// Empty on an error and also when neither callback comes within 10 seconds; a success leaves an
// older lastError in place.
std::optional<nlohmann::json> ServerFixture::Await(const std::function<void(Playfab::Result, Playfab::Error)>& call) {
    bool done = false;
    std::optional<nlohmann::json> data;
    call([&](const nlohmann::json& d) { data = d, done = true; },
         [&](const vd::BackendError& e) { lastError = e, done = true; });
    RunUntil([&] { return done; }, 10);
    return data;
}

std::string ServerFixture::Seed(const std::string& name, const std::string& country, const std::string& statistic,
                                int value) {
    const std::string mine = Data::Get(keys::CustomId);
    Data::Set(keys::CustomId, "seed-" + NewDeviceId());
    std::string id;
    if (auto login = Await([](auto ok, auto err) { Playfab::Login(ok, err); })) id = login->value("PlayFabId", "");
    Await([&](auto ok, auto err) { Playfab::UpdateDisplayName(DisplayName::Join(name, country), ok, err); });
    Await([&](auto ok, auto err) { Playfab::UpdateScore(value, statistic, ok, err); });
    // A player seeded with 12 for country "SE" gets 12 under "VALDRUNE" and 12 under "SE".
    if (statistic == "VALDRUNE") Await([&](auto ok, auto err) { Playfab::UpdateScore(value, country, ok, err); });
    Data::Set(keys::CustomId, mine);
    vd::BackendService::ForgetSessions();
    return id;
}
