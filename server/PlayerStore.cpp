#include "server/PlayerStore.h"

#include <atomic>
#include <chrono>
#include <cstdio>

#include "server/Crypto.h"
#include "server/ReachStamp.h"
#include "server/SqlitePlayerStore.h"

namespace vd::server {

int64_t NextReachStamp() {
    static std::atomic<int64_t> last{0};
    const int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    int64_t prev = last.load();
    int64_t next;
    do {
        // If the clock reads 1000 and 1000 was already handed out, the result is 1001, so a
        // standing or backward clock still gives rising stamps. A failed exchange reloads prev,
        // and next is worked out again from it.
        next = now > prev ? now : prev + 1;
    } while (!last.compare_exchange_weak(prev, next));
    return next;
}

std::string NewPlayFabId() {
    std::string hex = crypto::Hex(crypto::RandomBytes(8));
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hex;
}

namespace {
PostgresStoreOpener& PostgresOpener() {
    static PostgresStoreOpener opener = nullptr;
    return opener;
}
}  // namespace

void SetPostgresStoreOpener(PostgresStoreOpener opener) { PostgresOpener() = opener; }

std::unique_ptr<PlayerStore> OpenPlayerStore(const std::string& address, const std::string& ranks) {
    if (address.rfind("sqlite:", 0) == 0) {
        if (!ranks.empty())
            throw StoreError(
                "the SQLite store keeps its ranks itself: a rank engine serves PostgreSQL stores only");
        const std::string path = address.substr(7);
        if (path.empty()) throw StoreError("the store address 'sqlite:' names no file");
        return std::make_unique<SqlitePlayerStore>(path);
    }
    if (address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0) {
        if (!PostgresOpener())
            throw StoreError("this program keeps no PostgreSQL store: '" + address +
                             "' is served by valdrune-server, and the game reaches it with --backend URL");
        return PostgresOpener()(address, ranks);
    }
    throw StoreError("unknown store address '" + address + "': expected sqlite:PATH or postgresql://...");
}

}  // namespace vd::server
