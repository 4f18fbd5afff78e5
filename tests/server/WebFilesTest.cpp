// The browser game's files served beside the API: which file a target reaches
// (and which it may never reach), the coding and cache rules, and the same
// answers through the running service's listener.
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "ServerTestKit.h"
#include "server/WebFiles.h"

namespace vd::server::test {
namespace {
namespace fs = std::filesystem;

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A built game: the page, a hashed code file with both compressed siblings, a
// sub-folder, a secret beside the folder and symbolic links in and out of it.
class WebFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        web_ = fs::path(dir_.Path()) / "web";
        Write(web_ / "index.html", "<!doctype html>page");
        Write(web_ / "game.0123abcd.wasm", "WASM-PLAIN");
        Write(web_ / "game.0123abcd.wasm.br", "WASM-BR");
        Write(web_ / "game.0123abcd.wasm.gz", "WASM-GZ");
        Write(web_ / "sw.js", "self.x=1");
        Write(web_ / "sw.js.gz", "SW-GZ");
        Write(web_ / "help" / "index.html", "help page");
        Write(fs::path(dir_.Path()) / "secret.txt", "SECRET");
        fs::create_symlink(fs::path(dir_.Path()) / "secret.txt", web_ / "out.txt");
        fs::create_symlink(web_ / "sw.js", web_ / "alias.js");
        auto opened = WebFiles::Open(web_.string());
        ASSERT_TRUE(opened.ok()) << opened.error();
        files_.emplace(std::move(*opened));
    }
    WebReply Get(const std::string& target, const std::string& accept = "", const std::string& tag = "") {
        return files_->Serve({"GET", target, accept, tag});
    }
    static std::string Bytes(const WebReply& r) {
        std::ifstream in(r.file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempDir dir_;
    fs::path web_;
    std::optional<WebFiles> files_;
};

TEST_F(WebFilesTest, TargetsReachOnlyRegularFilesInsideTheFolder) {
    struct Case {
        std::string target;
        int status;
        std::string bytes;  // the file sent, when 200
    } cases[] = {
        {"/", 200, "<!doctype html>page"},
        {"/index.html?v=3#top", 200, "<!doctype html>page"},
        {"//help/./index.html", 200, "help page"},
        {"/help/", 200, "help page"},
        {"/alias.js", 200, "self.x=1"},  // a link that ends inside is followed
        {"/out.txt", 404, ""},           // one that leaves the folder is not
        {"/../secret.txt", 400, ""},
        {"/%2e%2e/secret.txt", 400, ""},
        {"/help%2F..%2F..%2Fsecret.txt", 400, ""},
        {"/missing.js", 404, ""},
        {"/%zz", 400, ""},
        {"/a%00b", 400, ""},
        {"/%", 400, ""},
        {"relative", 400, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const WebReply r = Get(c.target);
        EXPECT_EQ(r.status, c.status);
        if (c.status == 200) {
            EXPECT_EQ(Bytes(r), c.bytes);
        } else {
            EXPECT_TRUE(r.file.empty());
        }
        EXPECT_EQ(r.body.find("SECRET"), std::string::npos);
    }
    const WebReply folder = Get("/help?lang=fr");
    EXPECT_EQ(folder.status, 301);
    EXPECT_EQ(folder.Header("Location"), "/help/?lang=fr");
    // A doubled slash would make the redirect point at a host called "help".
    EXPECT_EQ(Get("//help").Header("Location"), "/help/");
}

TEST_F(WebFilesTest, TypesAndCacheLifetimesFollowTheFileName) {
    const WebReply page = Get("/");
    EXPECT_EQ(page.Header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(page.Header("Cache-Control"), "no-cache");
    const WebReply code = Get("/game.0123abcd.wasm");
    EXPECT_EQ(code.Header("Content-Type"), "application/wasm");
    EXPECT_EQ(code.Header("Cache-Control"), "public, max-age=31536000, immutable");
    EXPECT_EQ(Get("/sw.js").Header("Cache-Control"), "no-cache");

    struct Name {
        const char* name;
        const char* type;
        bool hashed;
    } names[] = {
        {"valdrune.3f2a9c1b.js", "text/javascript; charset=utf-8", true},
        {"manifest.webmanifest", "application/manifest+json", false},
        {"icon-192.png", "image/png", false},
        {"valdrune.data", "application/octet-stream", false},
        {"a.0123abc.js", "text/javascript; charset=utf-8", false},   // 7 digits: a version, not a hash
        {"0123abcd.js", "text/javascript; charset=utf-8", false},    // the name itself, not a part of it
        {"a.0123abcg.js", "text/javascript; charset=utf-8", false},  // not hex
        {"README", "application/octet-stream", false},
        {"Art.SVG", "image/svg+xml", false},
    };
    for (const Name& n : names) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(WebFiles::ContentType(n.name), n.type);
        EXPECT_EQ(WebFiles::IsHashedName(n.name), n.hashed);
    }
}

TEST_F(WebFilesTest, PrecompressedSiblingIsChosenByAcceptEncoding) {
    struct Case {
        std::string accept;
        std::string coding, bytes;
    } cases[] = {
        {"gzip, deflate, br", "br", "WASM-BR"},
        {"gzip", "gzip", "WASM-GZ"},
        {"br;q=0.5, gzip;q=0.8", "gzip", "WASM-GZ"},
        {"br;q=0, *", "gzip", "WASM-GZ"},
        {"*;q=0.3", "br", "WASM-BR"},
        {"identity", "", "WASM-PLAIN"},
        {"", "", "WASM-PLAIN"},
        {"gzip;q=0, br;q=0", "", "WASM-PLAIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accept);
        const WebReply r = Get("/game.0123abcd.wasm", c.accept);
        EXPECT_EQ(r.Header("Content-Encoding"), c.coding);
        EXPECT_EQ(Bytes(r), c.bytes);
        EXPECT_EQ(r.fileSize, c.bytes.size());
        EXPECT_EQ(r.Header("Content-Type"), "application/wasm");
        EXPECT_EQ(r.Header("Vary"), "Accept-Encoding");
    }
    // Only the siblings that exist are offered; a file with none varies on nothing.
    EXPECT_EQ(Get("/sw.js", "br").Header("Content-Encoding"), "");
    EXPECT_EQ(Get("/sw.js", "br, gzip").Header("Content-Encoding"), "gzip");
    EXPECT_EQ(Get("/", "br, gzip").Header("Vary"), "");
}

TEST_F(WebFilesTest, MatchingETagIsAnswered304PerCoding) {
    const WebReply first = Get("/game.0123abcd.wasm", "br");
    const std::string tag = first.Header("ETag");
    ASSERT_FALSE(tag.empty());
    const WebReply again = Get("/game.0123abcd.wasm", "br", "\"other\", W/" + tag);
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.file.empty());
    EXPECT_EQ(again.Header("Cache-Control"), first.Header("Cache-Control"));
    // The gzip copy is another representation: the brotli tag does not match it.
    EXPECT_EQ(Get("/game.0123abcd.wasm", "gzip", tag).status, 200);
}

TEST_F(WebFilesTest, RefusesOtherMethodsAndFoldersWithoutAPage) {
    const WebReply post = files_->Serve({"POST", "/", "", ""});
    EXPECT_EQ(post.status, 405);
    EXPECT_EQ(post.Header("Allow"), "GET, HEAD");
    EXPECT_FALSE(WebFiles::Open((fs::path(dir_.Path()) / "nowhere").string()).ok());
    fs::create_directories(web_ / "empty");
    const auto empty = WebFiles::Open((web_ / "empty").string());
    ASSERT_FALSE(empty.ok());
    EXPECT_NE(empty.error().find("index.html"), std::string::npos) << empty.error();
}

// What the wire carries: a raw request, so the client changes nothing in the target.
std::string RawRequest(int port, const std::string& request) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(s);
        return "";
    }
    (void)!::write(s, request.data(), request.size());
    std::string answer;
    char buffer[4096];
    for (ssize_t got; (got = ::read(s, buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<size_t>(got));
    ::close(s);
    return answer;
}

TEST_F(WebFilesTest, TheServiceServesTheGameBesideTheApi) {
    ServiceOptions o;
    o.config = TestConfig();
    o.storeAddress = "sqlite:" + dir_.Path() + "/store.db";
    o.http.webDir = web_.string();
    ValdruneService service(o);
    const vd::Status started = service.Start();
    ASSERT_TRUE(started.ok()) << started.error();
    httplib::Client client("127.0.0.1", service.Port());

    auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, "<!doctype html>page");
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // Raw, since a client would unpack the (fake) brotli bytes.
    const std::string code = RawRequest(service.Port(),
                                        "GET /game.0123abcd.wasm HTTP/1.1\r\nHost: x\r\nAccept-Encoding: br\r\n"
                                        "Connection: close\r\n\r\n");
    EXPECT_NE(code.find("Content-Encoding: br\r\n"), std::string::npos) << code;
    EXPECT_NE(code.find("Content-Type: application/wasm\r\n"), std::string::npos) << code;
    EXPECT_EQ(code.substr(code.size() - 11), "\r\n\r\nWASM-BR") << code;
    auto head = client.Head("/game.0123abcd.wasm");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("Content-Length"), "10");
    EXPECT_TRUE(head->body.empty());
    auto cached = client.Get("/", {{"If-None-Match", page->get_header_value("ETag")}});
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->status, 304);

    // The API is where it was, and a GET of a call still gets the API's refusal.
    auto login = client.Post("/Client/LoginWithCustomID",
                             json{{"TitleId", "VLDRN"}, {"CustomId", "web-device"}, {"CreateAccount", true}}.dump(),
                             "application/json");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 200);
    auto getCall = client.Get("/Client/LoginWithCustomID");
    ASSERT_TRUE(getCall);
    EXPECT_EQ(getCall->status, 404);
    EXPECT_EQ(json::parse(getCall->body).value("error", ""), "InvalidRequest") << getCall->body;

    for (const char* target : {"/../secret.txt", "/%2e%2e/secret.txt", "/out.txt"}) {
        SCOPED_TRACE(target);
        const std::string answer = RawRequest(
            service.Port(), std::string("GET ") + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        ASSERT_FALSE(answer.empty());
        EXPECT_EQ(answer.find("SECRET"), std::string::npos) << answer;
        EXPECT_EQ(answer.find("HTTP/1.1 200"), std::string::npos) << answer;
    }
}

}  // namespace
}  // namespace vd::server::test
