#include "server/RankIndex.h"

namespace vd::server {

void RankIndex::Move(const RankKey* from, const RankKey& to) {
    if (from) tree_.erase(*from);
    tree_.insert(to);
}

std::vector<RankKey> RankIndex::Page(int64_t start, int count) const {
    std::vector<RankKey> out;
    if (start < 0 || count <= 0 || start >= Size()) return out;
    out.reserve(static_cast<size_t>(std::min<int64_t>(count, Size() - start)));
    for (auto it = tree_.find_by_order(static_cast<size_t>(start)); it != tree_.end() && count > 0;
         ++it, --count)
        out.push_back(*it);
    return out;
}

}  // namespace vd::server
