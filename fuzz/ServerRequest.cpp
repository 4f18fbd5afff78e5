// Fuzz target: the bodies of the back-end's Client calls. The input's first line
// names the call, the rest is its body; it is handled by the real service logic
// over a SQLite store, with the ticket of a logged-in player. Whatever the body,
// the answer is the public shape with a 2xx or 4xx status (a 5xx would mean the
// server failed on input it should have refused), and it can be written out.
// The calls "/Social/SignUp" and "/Social/SignIn" go to the simulated social network.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "server/ClientApi.h"
#include "server/PlayerStore.h"
#include "server/ServerConfig.h"
#include "server/SocialProvider.h"
#include "server/SocialToken.h"

namespace {
struct Service {
    std::unique_ptr<vd::server::PlayerStore> store;
    std::unique_ptr<vd::server::ClientApi> api;
    std::unique_ptr<vd::server::SocialProvider> social;
    std::string ticket;
};

Service& Get() {
    static Service* s = [] {
        auto* service = new Service;
        const std::string path = "/tmp/valdrune-fuzz-server-" + std::to_string(getpid()) + ".db";
        std::filesystem::remove(path);
        service->store = vd::server::OpenPlayerStore("sqlite:" + path);
        service->store->Migrate();
        vd::server::ServerConfig config = vd::server::ServerConfig::Defaults();
        config.socialProviderKey = std::string(64, 's');
        config.requestsPerMinutePerAddress = 1 << 30;
        config.requestsPerMinutePerAccount = 1 << 30;
        service->api = std::make_unique<vd::server::ClientApi>(
            config, *service->store, std::make_unique<vd::server::SignedSocialTokenVerifier>(config.socialProviderKey));
        service->social = std::make_unique<vd::server::SocialProvider>(config.socialProviderKey);
        const auto login = service->api->Handle(
            "LoginWithCustomID", R"({"TitleId":")" + config.titleId + R"(","CustomId":"fuzz","CreateAccount":true})",
            "", "127.0.0.1");
        service->ticket = login.body["data"]["SessionTicket"].get<std::string>();
        return service;
    }();
    return *s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Service& s = Get();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t newline = text.find('\n');
    const std::string call = text.substr(0, newline);
    const std::string body = newline == std::string::npos ? "" : text.substr(newline + 1);
    const auto reply = call == "/Social/SignUp" || call == "/Social/SignIn"
                           ? s.api->HandleOpenCall(body, "127.0.0.1",
                                                   [&](const nlohmann::json& in) {
                                                       return call == "/Social/SignUp"
                                                                  ? s.social->SignUp()
                                                                  : s.social->SignIn(in, s.api->Now());
                                                   })
                           : s.api->Handle(call, body, s.ticket, "127.0.0.1");
    if (reply.status < 200 || reply.status >= 500) __builtin_trap();
    if (!reply.body.is_object() || !reply.body.contains("code")) __builtin_trap();
    // Written out as the HTTP layer writes every answer (a byte that is not UTF-8, echoed from the
    // call's name, becomes U+FFFD there).
    (void)reply.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return 0;
}
