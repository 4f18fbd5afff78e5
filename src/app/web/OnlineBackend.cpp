// The browser game's back-end: it has none inside it. Its default ("embedded" in
// the online settings) is the server the page came from, at the page's own
// origin; the page's address may name another with ?backend=https://host:port,
// which is taken only when it is the page's own origin or one of the servers the
// page allows (Valdrune({allowedBackends: [...]})): a link must not be able to
// send the player's account and saved progress to a server of its choosing. A page
// opened from a file has no origin: the game then plays offline, as it does when
// no server answers.
#include "app/OnlineBackend.h"

#include <cstdlib>

#include "platform/BackendService.h"
#include "platform/Log.h"
#include "platform/OnlineSettings.h"

// BrowserLibrary.js
extern "C" char* valdrune_page_origin();
extern "C" char* valdrune_page_backend();
extern "C" int valdrune_backend_allowed(const char* url);

namespace {
std::string Take(char* text) {
    std::string s = text ? text : "";
    std::free(text);
    return s;
}

}  // namespace

struct OnlineBackend::Embedded {};

OnlineBackend::OnlineBackend() : embedded_(std::make_unique<Embedded>()) {}
OnlineBackend::~OnlineBackend() = default;

std::string OnlineBackend::EmbeddedStorePath() { return ""; }

vd::Status OnlineBackend::Start() {
    const std::string choice = vd::OnlineSettings::Backend();
    if (choice == "offline") {
        Stop();
        return vd::Ok();
    }
    if (choice != "embedded") {
        vd::BackendService::SetBaseUrl(choice);
        kind_ = "shared";
        return vd::Ok();
    }
    const std::string origin = Take(valdrune_page_origin());
    std::string url = origin;
    if (const std::string asked = Take(valdrune_page_backend()); !asked.empty()) {
        const bool web = asked.rfind("http://", 0) == 0 || asked.rfind("https://", 0) == 0;
        if (web && valdrune_backend_allowed(asked.c_str())) url = asked;
        else
            vd::Log::Warn("Online: the page's backend '" + asked +
                          "' is neither this page's server nor one the page allows; using " +
                          (origin.empty() ? std::string("none") : origin));
    }
    if (url.empty()) {
        Stop();
        return vd::Fail("the page has no server of its own (opened from a file); the game runs offline");
    }
    vd::BackendService::SetBaseUrl(url);
    kind_ = "shared";
    return vd::Ok();
}

vd::Status OnlineBackend::StartEmbedded(const std::string&) {
    return vd::Fail("the browser game has no back-end inside it");
}

void OnlineBackend::Stop() {
    vd::BackendService::SetBaseUrl("");
    kind_ = "offline";
}

std::string OnlineBackend::BaseUrl() const { return vd::BackendService::BaseUrl(); }
