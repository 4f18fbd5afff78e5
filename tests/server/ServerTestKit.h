// Helpers for the back-end tests: a service on a free loopback port over a
// fresh store (SQLite in a temporary folder, or a throwaway PostgreSQL
// cluster), a fixed server clock the test can move, and a small client that
// posts a call and returns the answer's status and JSON.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "server/ServerConfig.h"
#include "server/SocialToken.h"
#include "server/ValdruneService.h"

namespace vd::server::test {

using nlohmann::json;

// A temporary folder removed at the end of the scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A throwaway PostgreSQL cluster (initdb + pg_ctl on a free port), shared by
// every test of the program and removed at exit. Available() is false when the
// binaries are not installed.
class PostgresCluster {
public:
    static PostgresCluster& Instance();
    bool Available() const { return available_; }
    const std::string& Why() const { return why_; }
    // A fresh empty database on the cluster; its postgresql:// address.
    std::string NewDatabase();
    ~PostgresCluster();

private:
    PostgresCluster();
    bool available_ = false;
    std::string why_, bin_, dir_;
    int port_ = 0;
    int databases_ = 0;
};

// A throwaway redis-server on a unix socket in a temporary folder, shared by every
// test of the program and stopped at exit: the rank engine of PostgreSQL stores.
class RedisServer {
public:
    static RedisServer& Instance();
    bool Available() const { return !address_.empty(); }
    const std::string& Why() const { return why_; }
    const std::string& Address() const { return address_; }  // unix:PATH
    ~RedisServer();

private:
    RedisServer();
    std::string why_, dir_, address_;
    int pid_ = -1;
};

struct Answer {
    int status = 0;
    json body;
    const json& Data() const { return body.at("data"); }
    std::string Error() const { return body.value("error", ""); }
};

// The store kinds a test runs against.
enum class StoreKind { Sqlite, Postgres, PostgresRedis };
std::string StoreName(const testing::TestParamInfo<StoreKind>& info);

// The shipped settings with a known secret and countries, for tests.
ServerConfig TestConfig();

class Backend {
public:
    // Starts a service over a new store of `kind`; skips the test when PostgreSQL is absent.
    Backend(StoreKind kind, ServerConfig config = TestConfig());
    ~Backend();
    bool Started() const { return service_ != nullptr; }
    int Port() const { return service_->Port(); }
    const std::string& StoreAddress() const { return store_; }
    const std::string& RankEngine() const { return ranks_; }
    ServerConfig& Config() { return config_; }
    ValdruneService& Service() { return *service_; }

    // `call` names a Client call, or a whole path ("/Social/SignUp").
    Answer Call(const std::string& call, const json& body, const std::string& ticket = "");
    Answer CallRaw(const std::string& call, const std::string& body, const std::string& ticket = "");
    // Logs in with a custom id (creating the account); returns {PlayFabId, SessionTicket}.
    std::pair<std::string, std::string> Login(const std::string& customId);

    // Server time, moved by tests.
    std::atomic<int64_t> nowMs{1700000000000};
    // Networks believed in X-Forwarded-For, and the console's token (taken at the next Restart).
    std::vector<std::string> trustedProxies;
    std::string adminToken;
    // Where the service keeps the analytics events it receives.
    std::string AnalyticsPath() const { return dir_->Path() + "/analytics.jsonl"; }
    // Every request log line the service wrote.
    std::vector<std::string> LogLines();
    void Restart();

private:
    ServerConfig config_;
    std::unique_ptr<TempDir> dir_;
    std::string store_, ranks_;
    std::unique_ptr<ValdruneService> service_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

}  // namespace vd::server::test
