// HTTPS: with a certificate and key the service answers over TLS only.
#include <cstdlib>

#include "ServerTestKit.h"

namespace vd::server::test {
namespace {

// Starts one service with a good certificate and key, calls it over TLS and then over plain HTTP,
// and last checks that a second service with a missing key file refuses to start.
TEST(Tls, ServesTheClientApiOverHttps) {
    TempDir dir;
    const std::string cert = dir.Path() + "/cert.pem", key = dir.Path() + "/key.pem";
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout " + key +
                             " -out " + cert + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "the openssl command is not installed";
    ServiceOptions o;
    o.config = TestConfig();
    o.storeAddress = "sqlite:" + dir.Path() + "/store.db";
    o.http.tlsCert = cert;
    o.http.tlsKey = key;
    ValdruneService service(o);
    const vd::Status started = service.Start();
    ASSERT_TRUE(started.ok()) << started.error();

    httplib::SSLClient tls("127.0.0.1", service.Port());
    tls.enable_server_certificate_verification(true);
    // A self-signed certificate is its own issuer, so giving it as the CA file lets verification
    // stay on.
    tls.set_ca_cert_path(cert.c_str());
    auto answer = tls.Post("/Client/LoginWithCustomID",
                           json{{"TitleId", "VLDRN"}, {"CustomId", "tls-device"}, {"CreateAccount", true}}.dump(),
                           "application/json");
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200);
    // Plain HTTP on the same port gets no answer.
    httplib::Client plain("127.0.0.1", service.Port());
    plain.set_read_timeout(2, 0);
    auto refused = plain.Post("/Client/LoginWithCustomID", "{}", "application/json");
    // Either outcome passes: no reply at all, or a reply with a status other than 200.
    EXPECT_TRUE(!refused || refused->status != 200);

    // Only the key path differs from the working options, so the failure must come from it, and
    // the error has to name the file.
    ServiceOptions bad = o;
    bad.http.tlsKey = dir.Path() + "/missing.pem";
    ValdruneService broken(bad);
    const vd::Status notStarted = broken.Start();
    ASSERT_FALSE(notStarted.ok());
    EXPECT_NE(notStarted.error().find("missing.pem"), std::string::npos) << notStarted.error();
}

}  // namespace
}  // namespace vd::server::test
