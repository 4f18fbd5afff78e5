// The room choices a player makes in a level, written on the command line as a
// comma-separated list of room numbers counted from 0 ("2,0,1").
#pragma once

#include <string>
#include <vector>

#include "platform/Result.h"

namespace MoveList {
// Reads `text`; an empty text is an empty list. A bad entry is an error naming the flag and the entry.
vd::Result<std::vector<int>> Parse(const std::string& flag, const std::string& text);
}  // namespace MoveList
