// One leaderboard held in memory as an order-statistic tree: every ranked
// player's (value, reached, account) key, kept in board order (highest value
// first; equal values by who reached the value first, then by account), each
// node counting the nodes below it. A player's position and the rows of any
// page then cost O(log n) whatever the values look like: one value held by
// everyone, every value distinct, or tens of thousands on the same low levels.
//
// The store stays the record of truth: the index is built from its rows and
// follows each committed change. Not thread-safe on its own; the owner guards it.
#pragma once

#include <cstdint>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <functional>
#include <vector>

namespace vd::server {

// A player's place on a board: what decides the order of two rows.
struct RankKey {
    int64_t value = 0;
    int64_t reachedUs = 0;  // when the value was reached (the earlier ranks higher)
    int64_t accountId = 0;  // the last tie-break

    // True when `a` ranks above `b`.
    friend bool operator<(const RankKey& a, const RankKey& b) {
        if (a.value != b.value) return a.value > b.value;
        if (a.reachedUs != b.reachedUs) return a.reachedUs < b.reachedUs;
        return a.accountId < b.accountId;
    }
    friend bool operator==(const RankKey&, const RankKey&) = default;
};

class RankIndex {
public:
    // Adds the key; a key already present is left as it is.
    void Insert(const RankKey& key) { tree_.insert(key); }
    // Removes the key when present.
    void Erase(const RankKey& key) { tree_.erase(key); }
    // A player moved from `from` (none when absent) to `to`.
    void Move(const RankKey* from, const RankKey& to);
    // How many keys rank above `key` (its 0-based position when it is on the board).
    int64_t Position(const RankKey& key) const { return static_cast<int64_t>(tree_.order_of_key(key)); }
    // At most `count` keys from the 0-based position `start`, in board order.
    std::vector<RankKey> Page(int64_t start, int count) const;
    int64_t Size() const { return static_cast<int64_t>(tree_.size()); }
    void Clear() { tree_.clear(); }

private:
    using Tree = __gnu_pbds::tree<RankKey, __gnu_pbds::null_type, std::less<RankKey>, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;
    Tree tree_;
};

}  // namespace vd::server
