// The room choices a player makes in a level, written on the command line as a
// comma-separated list of room numbers counted from 0 ("2,0,1").
#pragma once

#include <string>
#include <vector>

namespace MoveList {
// Reads `text` into `out`; an empty text is an empty list. On a bad entry returns false with
// `error` naming the flag and the entry.
bool Parse(const std::string& flag, const std::string& text, std::vector<int>& out, std::string& error);
}  // namespace MoveList
