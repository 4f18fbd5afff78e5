#include "platform/SocialSignIn.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/BackendService.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/OnlineSettings.h"
#include "platform/Paths.h"
#include "platform/PrivateFile.h"

namespace vd {
namespace {

struct Account {
    std::string id;
    std::string credential;
};

struct State {
    std::string accountFile;
    std::string providerUrl;
    SocialSignIn::SignedUp signedUp;
    // Sign-ins waiting for the one under way (a device signs up once, however many ask).
    std::vector<SocialSignIn::Done> waiting;
};
State& S() {
    static State s;
    return s;
}

bool IsIdentity(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool IsCredential(const std::string& credential) {
    if (credential.empty() || credential.size() > 256) return false;
    for (char c : credential)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

// The account kept at `path`: nothing when there is no file, an error naming the file when it
// cannot be read or is not an account.
Result<std::optional<Account>> ReadAccount(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::optional<Account>{};
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) return Fail(path + ": cannot be read");
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Fail(path + ": not a JSON object");
    const auto id = j.find("social_id");
    const auto credential = j.find("credential");
    if (id == j.end() || !id->is_string() || !IsIdentity(id->get<std::string>()))
        return Fail(path + ": \"social_id\" is not a social identity (32 hex digits)");
    if (credential == j.end() || !credential->is_string() || !IsCredential(credential->get<std::string>()))
        return Fail(path + ": \"credential\" is not a credential");
    return std::optional<Account>{Account{id->get<std::string>(), credential->get<std::string>()}};
}

Status WriteAccount(const std::string& path, const Account& account) {
    const std::string text =
        nlohmann::json{{"social_id", account.id}, {"credential", account.credential}}.dump(2) + "\n";
    if (Status written = PrivateFile::Write(path, text); !written)
        return Fail("the social account cannot be kept: " + written.error());
    return Ok();
}

// Ends every waiting sign-in with `token`.
void Finish(const Result<std::string>& token) {
    std::vector<SocialSignIn::Done> waiting;
    waiting.swap(S().waiting);
    for (auto& done : waiting)
        if (done) done(token);
}

// The `field` texts of the network's answer to `call`, or why there are none.
Result<nlohmann::json> Data(const HttpResponse& r, const std::string& call) {
    if (!r.answered()) return Fail("the social network did not answer " + call + ": " + r.error);
    if (r.json.is_discarded() || !r.json.is_object())
        return Fail("the social network's answer to " + call + " is not JSON");
    if (r.status != 200) {
        const auto message = r.json.find("errorMessage");
        return Fail("the social network refused " + call + " (" + std::to_string(r.status) + ")" +
                    (message != r.json.end() && message->is_string() ? ": " + message->get<std::string>() : ""));
    }
    const auto data = r.json.find("data");
    if (data == r.json.end() || !data->is_object())
        return Fail("the social network's answer to " + call + " holds no data");
    return *data;
}

void SignUp(const std::string& path);

// Moves the account file aside (kept for whoever wants to look at it), named with `why` and the time.
std::string MoveAside(const std::string& path, const std::string& why) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string aside = path + "." + why + "-" + std::to_string(seconds);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    return ec ? "" : aside;
}

// `fresh`: the account was made just now, so a refusal is not one of a stale identity.
void TradeForToken(const std::string& path, const Account& account, bool fresh) {
    const std::string body = nlohmann::json{{"SocialId", account.id}, {"Credential", account.credential}}.dump();
    HttpClient::Post(SocialSignIn::ProviderUrl(), "/Social/SignIn", body, {}, [path, fresh](HttpResponse& r) {
        if (!fresh && r.answered() && r.status == 401) {
            // The network no longer knows this identity (its key was replaced, or the embedded
            // back-end started afresh): nothing can sign in with it again, so the device signs
            // up anew, and the old file is kept aside.
            const std::string aside = MoveAside(path, "refused");
            if (aside.empty()) return Finish(Fail(path + ": refused by the social network and cannot be moved aside"));
            Log::Warn("Social sign-in: the social network refused this device's identity; kept as " + aside +
                      ", signing up again");
            return SignUp(path);
        }
        Result<nlohmann::json> data = Data(r, "the sign-in");
        if (!data) return Finish(Fail(data.error()));
        const auto token = data->find("AccessToken");
        if (token == data->end() || !token->is_string() || token->get<std::string>().empty() ||
            token->get<std::string>().size() > 2048)
            return Finish(Fail("the social network's sign-in answer holds no access token"));
        Finish(token->get<std::string>());
    });
}

void SignUp(const std::string& path) {
    HttpClient::Post(SocialSignIn::ProviderUrl(), "/Social/SignUp", "{}", {}, [path](HttpResponse& r) {
        Result<nlohmann::json> data = Data(r, "the sign-up");
        if (!data) return Finish(Fail(data.error()));
        Account account;
        if (auto id = data->find("SocialId"); id != data->end() && id->is_string()) account.id = *id;
        if (auto c = data->find("Credential"); c != data->end() && c->is_string()) account.credential = *c;
        if (!IsIdentity(account.id) || !IsCredential(account.credential))
            return Finish(Fail("the social network's sign-up answer holds no usable identity"));
        if (Status kept = WriteAccount(path, account); !kept) return Finish(Fail(kept.error()));
        Log::Info("Social sign-in: this device signed up (" + path + ")");
        if (S().signedUp) S().signedUp(account.id);
        TradeForToken(path, account, true);
    });
}

}  // namespace

std::string SocialSignIn::AccountFile() {
    if (!S().accountFile.empty()) return S().accountFile;
    if (const std::string set = OnlineSettings::SocialAccount(); !set.empty()) return set;
    return Paths::DataFile("social-account.json");
}

void SocialSignIn::SetAccountFile(const std::string& path) { S().accountFile = path; }

std::string SocialSignIn::ProviderUrl() {
    if (!S().providerUrl.empty()) return S().providerUrl;
    if (const std::string set = OnlineSettings::SocialProvider(); !set.empty()) return set;
    return BackendService::BaseUrl();
}

void SocialSignIn::SetProviderUrl(const std::string& url) { S().providerUrl = url; }
void SocialSignIn::SetSignedUp(SignedUp hook) { S().signedUp = std::move(hook); }

std::string SocialSignIn::Identity() {
    Result<std::optional<Account>> kept = ReadAccount(AccountFile());
    return kept && *kept ? (*kept)->id : "";
}

void SocialSignIn::Reset() {
    S().accountFile.clear();
    S().providerUrl.clear();
    S().signedUp = {};
    S().waiting.clear();
}

void SocialSignIn::SignIn(Done done) {
    S().waiting.push_back(std::move(done));
    if (S().waiting.size() > 1) return;  // it joins the sign-in under way
    const std::string path = AccountFile();
    Result<std::optional<Account>> kept = ReadAccount(path);
    if (!kept) {
        // Kept for whoever wants to look at it; the device gets an identity of its own again.
        const std::string aside = MoveAside(path, "damaged");
        if (aside.empty()) return Finish(Fail(kept.error() + " and cannot be moved aside"));
        Log::Warn("Social sign-in: " + kept.error() + "; kept as " + aside + ", signing up again");
        return SignUp(path);
    }
    if (!*kept) return SignUp(path);
    TradeForToken(path, **kept, false);
}

}  // namespace vd
