// The simulated social network beside the back-end: a game signs up and in
// with it, and only the tokens it signs reach an account. Nobody can sign in
// as someone else's identity, identities are random, the old shared secret
// signs nothing any more, and the one-time move of an old identity keeps the
// player's account.
#include <gtest/gtest.h>

#include <fstream>

#include "ServerTestKit.h"
#include "server/Crypto.h"
#include "server/SocialProvider.h"

namespace vd::server::test {
namespace {

class SocialProviderTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        backend = std::make_unique<Backend>(GetParam());
        if (!backend->Started()) GTEST_SKIP() << "PostgreSQL is not installed";
    }
    json SignUp() {
        const Answer a = backend->Call("/Social/SignUp", json::object());
        EXPECT_EQ(a.status, 200) << a.body.dump();
        return a.status == 200 ? a.Data() : json::object();
    }
    Answer SignIn(const std::string& id, const std::string& credential) {
        return backend->Call("/Social/SignIn", {{"SocialId", id}, {"Credential", credential}});
    }
    // The account the token reaches (its PlayFabId), or "" when refused.
    std::string LogIn(const std::string& token) {
        const Answer a =
            backend->Call("LoginWithFacebook", {{"TitleId", "VLDRN"}, {"AccessToken", token}, {"CreateAccount", true}});
        return a.status == 200 ? a.Data().value("PlayFabId", "") : "";
    }
    std::string Token(const json& account) {
        const Answer a = SignIn(account.value("SocialId", ""), account.value("Credential", ""));
        EXPECT_EQ(a.status, 200) << a.body.dump();
        return a.status == 200 ? a.Data().value("AccessToken", "") : "";
    }
    std::unique_ptr<Backend> backend;
};

TEST_P(SocialProviderTest, EachSignUpIsItsOwnRandomIdentityWithItsOwnAccount) {
    const json ann = SignUp(), otherAnn = SignUp();
    ASSERT_TRUE(SocialProvider::IsSocialId(ann.value("SocialId", ""))) << ann.dump();
    EXPECT_NE(ann["SocialId"], otherAnn["SocialId"]);
    const std::string account = LogIn(Token(ann));
    ASSERT_FALSE(account.empty());
    EXPECT_EQ(LogIn(Token(ann)), account);  // signing in again reaches the same account
    const std::string other = LogIn(Token(otherAnn));
    EXPECT_FALSE(other.empty());
    EXPECT_NE(other, account);
}

TEST_P(SocialProviderTest, NobodySignsInAsAnotherIdentity) {
    const json victim = SignUp(), attacker = SignUp();
    const std::string victimId = victim["SocialId"], credential = attacker["Credential"];
    std::string bent = victim["Credential"];
    bent[0] = bent[0] == 'A' ? 'B' : 'A';
    const struct {
        const char* what;
        json body;
    } cases[] = {
        {"the victim's identity with the attacker's credential", {{"SocialId", victimId}, {"Credential", credential}}},
        {"a credential with one character changed", {{"SocialId", victimId}, {"Credential", bent}}},
        {"no credential", {{"SocialId", victimId}}},
        {"an identity the provider never gave out", {{"SocialId", std::string(32, 'a')}, {"Credential", credential}}},
    };
    for (const auto& c : cases) {
        const Answer a = backend->Call("/Social/SignIn", c.body);
        EXPECT_TRUE(a.status == 401 || a.status == 400) << c.what << ": " << a.body.dump();
        EXPECT_FALSE(a.body.contains("data")) << c.what;
    }
    // The secret every game client used to hold signs nothing that the server takes.
    const std::string oldShared = "test-secret-test-secret-test-secret-0123";
    EXPECT_EQ(LogIn(IssueSocialToken(oldShared, victimId, backend->nowMs)), "");
    EXPECT_EQ(LogIn(IssueSocialToken(oldShared, "sim-0123456789abcdef01234567", backend->nowMs)), "");
}

TEST_P(SocialProviderTest, AnOldIdentityMovesOnceToItsNewOneWithItsData) {
    const std::string legacy = "sim-0123456789abcdef01234567";
    const std::string key = backend->Config().socialProviderKey;
    const std::string account = LogIn(IssueSocialToken(key, legacy, backend->nowMs));
    ASSERT_FALSE(account.empty());
    const json fresh = SignUp(), taken = SignUp();
    ASSERT_FALSE(LogIn(Token(taken)).empty());
    // An identity that has an account already keeps it: nothing moves onto it.
    EXPECT_FALSE(backend->Service().MoveSocialIdentity(legacy, taken["SocialId"]));
    EXPECT_TRUE(backend->Service().MoveSocialIdentity(legacy, fresh["SocialId"]));
    EXPECT_EQ(LogIn(Token(fresh)), account);
    // Moved once: the old identity reaches it no more and cannot be moved again.
    EXPECT_FALSE(backend->Service().MoveSocialIdentity(legacy, SignUp()["SocialId"]));
    EXPECT_NE(LogIn(IssueSocialToken(key, legacy, backend->nowMs)), account);
}

INSTANTIATE_TEST_SUITE_P(Stores, SocialProviderTest, testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         StoreName);

TEST(SocialProviderSettings, TheProviderIsOffWhenTheOperatorTurnsItOff) {
    ServerConfig config = TestConfig();
    config.socialProvider = false;
    Backend backend(StoreKind::Sqlite, config);
    EXPECT_EQ(backend.Call("/Social/SignUp", json::object()).status, 404);
}

TEST(SocialProviderSettings, TheOldSharedSecretIsNeverTheProvidersKey) {
    TempDir dir;
    const std::string old = "old-shared-secret-old-shared-secret-0123";
    std::ofstream(dir.Path() + "/server.json") << json{{"social_token_secret", old}}.dump();
    std::ofstream(dir.Path() + "/social-token.secret") << old << "\n";
    const ServerConfig c = ServerConfig::Load(dir.Path() + "/server.json", dir.Path() + "/social-provider.key");
    EXPECT_EQ(c.socialProviderKey.size(), 64u);
    EXPECT_NE(c.socialProviderKey, old);
}

}  // namespace
}  // namespace vd::server::test
