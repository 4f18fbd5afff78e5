#include "server/RedisRanks.h"

#include <hiredis/hiredis.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "server/Crypto.h"
#include "server/PlayerStore.h"

namespace vd::server {

namespace {

// KEYS: the set, the entries; ARGV: groups of (account, seq, member, score). An entry moves
// only to a later write of its player.
const char* const kApply = R"(
for i = 1, #ARGV, 4 do
  local cur = redis.call('HGET', KEYS[2], ARGV[i])
  local newer = true
  if cur then
    local sp = string.find(cur, ' ', 1, true)
    if tonumber(string.sub(cur, 1, sp - 1)) >= tonumber(ARGV[i + 1]) then
      newer = false
    else
      redis.call('ZREM', KEYS[1], string.sub(cur, sp + 1))
    end
  end
  if newer then
    redis.call('ZADD', KEYS[1], ARGV[i + 3], ARGV[i + 2])
    redis.call('HSET', KEYS[2], ARGV[i], ARGV[i + 1] .. ' ' .. ARGV[i + 2])
  end
end
return 1)";

// KEYS: the set, its completeness mark; ARGV: first, last. Nil while the set is incomplete.
const char* const kPage = R"(
if redis.call('EXISTS', KEYS[2]) == 0 then return false end
return redis.call('ZRANGE', KEYS[1], ARGV[1], ARGV[2], 'WITHSCORES'))";

// KEYS: the set, its mark; ARGV: member. Nil while incomplete, -1 when the member is absent.
const char* const kRank = R"(
if redis.call('EXISTS', KEYS[2]) == 0 then return false end
local r = redis.call('ZRANK', KEYS[1], ARGV[1])
if r then return r end
return -1)";

// KEYS: the mark, the generation; ARGV: the generation the rebuild began at.
const char* const kFinish = R"(
if (redis.call('GET', KEYS[2]) or '0') == ARGV[1] then redis.call('SET', KEYS[1], '1') return 1 end
return 0)";

constexpr uint64_t kSignBit = 0x8000000000000000ULL;

std::string Member(const RankKey& k) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llx%016llx",
                  static_cast<unsigned long long>(static_cast<uint64_t>(k.reachedUs) ^ kSignBit),
                  static_cast<unsigned long long>(static_cast<uint64_t>(k.accountId) ^ kSignBit));
    return buf;
}

std::optional<RankKey> FromMember(const std::string& member, const std::string& score) {
    if (member.size() != 32) return std::nullopt;
    RankKey k;
    k.reachedUs = static_cast<int64_t>(std::strtoull(member.substr(0, 16).c_str(), nullptr, 16) ^ kSignBit);
    k.accountId = static_cast<int64_t>(std::strtoull(member.substr(16).c_str(), nullptr, 16) ^ kSignBit);
    k.value = -std::strtoll(score.c_str(), nullptr, 10);
    return k;
}

struct ReplyFree {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

}  // namespace

struct RedisRanks::Connection {
    redisContext* c = nullptr;
    ~Connection() {
        if (c) redisFree(c);
    }
    bool Broken() const { return !c || c->err; }
    // One command; null (and the connection broken) when Redis did not answer.
    Reply Run(const std::vector<std::string>& args) {
        std::vector<const char*> argv;
        std::vector<size_t> lens;
        for (const std::string& a : args) {
            argv.push_back(a.data());
            lens.push_back(a.size());
        }
        Reply r(static_cast<redisReply*>(
            redisCommandArgv(c, static_cast<int>(args.size()), argv.data(), lens.data())));
        if (r && r->type == REDIS_REPLY_ERROR) return nullptr;
        return r;
    }
};

// A pooled connection, handed back when the scope ends (dropped when it broke).
class RedisRanks::Lease {
public:
    explicit Lease(RedisRanks& ranks) : ranks_(ranks) {
        std::unique_lock lock(ranks_.mutex_);
        ranks_.available_.wait(lock,
                               [&] { return !ranks_.idle_.empty() || ranks_.created_ < ranks_.poolSize_; });
        if (!ranks_.idle_.empty()) {
            conn_ = std::move(ranks_.idle_.back());
            ranks_.idle_.pop_back();
            return;
        }
        ++ranks_.created_;
        lock.unlock();
        conn_ = ranks_.Connect();
    }
    ~Lease() {
        std::lock_guard lock(ranks_.mutex_);
        if (conn_ && !conn_->Broken()) ranks_.idle_.push_back(std::move(conn_));
        else --ranks_.created_;
        ranks_.available_.notify_one();
    }
    Connection* operator->() { return conn_.get(); }
    bool Usable() const { return conn_ && !conn_->Broken(); }

private:
    RedisRanks& ranks_;
    std::unique_ptr<Connection> conn_;
};

RedisRanks::RedisRanks(const std::string& address, std::string prefix)
    : address_(address), prefix_(std::move(prefix)) {
    if (const char* pool = std::getenv("VALDRUNE_REDIS_POOL")) poolSize_ = std::max(1, std::atoi(pool));
    auto first = Connect();
    if (first->Broken())
        throw StoreError("cannot reach the Redis rank engine at '" + address_ +
                         "': " + (first->c ? first->c->errstr : "out of memory"));
    if (!first->Run({"PING"}))
        throw StoreError("the Redis rank engine at '" + address_ + "' does not answer");
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(first));
    ++created_;
}

RedisRanks::~RedisRanks() {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    idleRebuilds_.wait(lock, [&] { return running_ == 0; });
}

std::unique_ptr<RedisRanks::Connection> RedisRanks::Connect() {
    auto conn = std::make_unique<Connection>();
    const timeval timeout{2, 0};
    if (address_.rfind("unix:", 0) == 0) {
        conn->c = redisConnectUnixWithTimeout(address_.substr(5).c_str(), timeout);
    } else {
        std::string hostPort = address_.rfind("redis://", 0) == 0 ? address_.substr(8) : address_;
        if (const size_t slash = hostPort.find('/'); slash != std::string::npos) hostPort.resize(slash);
        const size_t colon = hostPort.rfind(':');
        const std::string host = colon == std::string::npos ? hostPort : hostPort.substr(0, colon);
        const int port = colon == std::string::npos ? 6379 : std::atoi(hostPort.c_str() + colon + 1);
        conn->c = redisConnectWithTimeout(host.c_str(), port, timeout);
    }
    if (conn->c && !conn->c->err) redisSetTimeout(conn->c, timeout);
    return conn;
}

std::string RedisRanks::Key(char kind, const std::string& statistic, int version) const {
    // The statistic name is hex, so no name can reach into another key.
    return prefix_ + ":" + kind + ":" + crypto::Hex(statistic) + ":" + std::to_string(version);
}

void RedisRanks::MarkIncomplete(const std::string& statistic, int version) {
    Lease lease(*this);
    if (lease.Usable() && lease->Run({"DEL", Key('b', statistic, version)}) &&
        lease->Run({"INCR", Key('g', statistic, version)}))
        return;
    std::lock_guard lock(mutex_);
    incomplete_.insert({statistic, version});  // marked once Redis answers again
}

void RedisRanks::Apply(const std::string& statistic, int version, const std::vector<RankEntry>& entries) {
    if (entries.empty()) return;
    std::vector<std::string> args = {"EVAL", kApply, "2", Key('z', statistic, version),
                                     Key('h', statistic, version)};
    for (const RankEntry& e : entries) {
        args.push_back(std::to_string(e.key.accountId));
        args.push_back(std::to_string(e.seq));
        args.push_back(Member(e.key));
        args.push_back(std::to_string(-e.key.value));
    }
    bool ok = false;
    {
        Lease lease(*this);
        ok = lease.Usable() && lease->Run(args);
    }
    if (!ok) MarkIncomplete(statistic, version);
}

std::optional<std::vector<RankKey>> RedisRanks::Page(const std::string& statistic, int version, int64_t start,
                                                     int count) {
    std::vector<std::pair<std::string, int>> pending;
    {
        std::lock_guard lock(mutex_);
        pending.assign(incomplete_.begin(), incomplete_.end());
        incomplete_.clear();
    }
    for (const auto& [s, v] : pending) MarkIncomplete(s, v);
    Reply r;
    {
        Lease lease(*this);
        if (!lease.Usable()) return std::nullopt;
        r = lease->Run({"EVAL", kPage, "2", Key('z', statistic, version), Key('b', statistic, version),
                        std::to_string(start), std::to_string(start + count - 1)});
    }
    if (!r) return std::nullopt;
    if (r->type != REDIS_REPLY_ARRAY)
        return RebuildSmallNowOrLater(statistic, version) ? Page(statistic, version, start, count)
                                                          : std::nullopt;
    std::vector<RankKey> keys;
    for (size_t i = 0; i + 1 < r->elements; i += 2) {
        const auto k = FromMember(std::string(r->element[i]->str, r->element[i]->len),
                                  std::string(r->element[i + 1]->str, r->element[i + 1]->len));
        if (!k) return std::nullopt;
        keys.push_back(*k);
    }
    return keys;
}

std::optional<int64_t> RedisRanks::Position(const std::string& statistic, int version, const RankKey& key) {
    Reply r;
    {
        Lease lease(*this);
        if (!lease.Usable()) return std::nullopt;
        r = lease->Run(
            {"EVAL", kRank, "2", Key('z', statistic, version), Key('b', statistic, version), Member(key)});
    }
    if (!r) return std::nullopt;
    if (r->type != REDIS_REPLY_INTEGER)
        return RebuildSmallNowOrLater(statistic, version) ? Position(statistic, version, key) : std::nullopt;
    if (r->integer < 0) return std::nullopt;  // its write is on its way to Redis: the database answers
    return r->integer;
}

bool RedisRanks::RebuildSmallNowOrLater(const std::string& statistic, int version) {
    if (small_ && small_(statistic, version)) return Rebuild(statistic, version);
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || !rebuilding_.insert({statistic, version}).second) return false;
        ++running_;
    }
    std::thread([this, statistic, version] {
        try {
            Rebuild(statistic, version);
        } catch (const std::exception&) {
            // The next read that finds the set incomplete tries again.
        }
        std::lock_guard lock(mutex_);
        rebuilding_.erase({statistic, version});
        --running_;
        idleRebuilds_.notify_all();
    }).detach();
    return false;
}

bool RedisRanks::Rebuild(const std::string& statistic, int version) {
    if (!reader_) return false;
    const std::string lockKey = Key('l', statistic, version);
    const std::string token = crypto::Hex(crypto::RandomBytes(8));
    std::string generation;
    {
        Lease lease(*this);
        if (!lease.Usable()) return false;
        // One rebuild at a time among every server; the lock lapses if its holder dies.
        Reply got = lease->Run({"SET", lockKey, token, "NX", "PX", "300000"});
        if (!got || got->type != REDIS_REPLY_STATUS) return false;
        Reply g = lease->Run({"GET", Key('g', statistic, version)});
        generation = g && g->type == REDIS_REPLY_STRING ? std::string(g->str, g->len) : "0";
    }
    bool ok = true;
    reader_(statistic, version, [&](const std::vector<RankEntry>& chunk) {
        for (size_t from = 0; ok && from < chunk.size(); from += 500) {
            const std::vector<RankEntry> part(
                chunk.begin() + static_cast<std::ptrdiff_t>(from),
                chunk.begin() + static_cast<std::ptrdiff_t>(std::min(chunk.size(), from + 500)));
            std::vector<std::string> args = {"EVAL", kApply, "2", Key('z', statistic, version),
                                             Key('h', statistic, version)};
            for (const RankEntry& e : part) {
                args.push_back(std::to_string(e.key.accountId));
                args.push_back(std::to_string(e.seq));
                args.push_back(Member(e.key));
                args.push_back(std::to_string(-e.key.value));
            }
            Lease lease(*this);
            ok = lease.Usable() && lease->Run(args);
        }
    });
    Lease lease(*this);
    if (ok && lease.Usable()) {
        Reply done = lease->Run(
            {"EVAL", kFinish, "2", Key('b', statistic, version), Key('g', statistic, version), generation});
        ok = done && done->type == REDIS_REPLY_INTEGER && done->integer == 1;
    }
    if (lease.Usable()) (void)lease->Run({"DEL", lockKey});
    return ok;
}

void RedisRanks::Invalidate(const std::string& statistic, int version) { MarkIncomplete(statistic, version); }

}  // namespace vd::server
