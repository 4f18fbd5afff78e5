/*
 * Turns "2, 0,1" into 2, 0, 1, stopping at the first bad entry.
 */
#include "app/MoveList.h"

#include <sstream>

vd::Result<std::vector<int>> MoveList::Parse(const std::string& flag, const std::string& text) {
    std::vector<int> out;
    if (text.empty()) return out;
    std::string part;
    std::stringstream ss(text);
    int n = 0;
    while (std::getline(ss, part, ',')) {
        ++n;
        size_t b = part.find_first_not_of(' '), e = part.find_last_not_of(' ');
        const std::string p = b == std::string::npos ? "" : part.substr(b, e - b + 1);
        // Four digits at most, so stoi cannot overflow: 9999 passes, 10000 fails.
        if (p.empty() || p.size() > 4 || p.find_first_not_of("0123456789") != std::string::npos) {
            return vd::Fail(flag + ": entry " + std::to_string(n) + " (\"" + part +
                            "\") is not a room number (0 or more)");
        }
        out.push_back(std::stoi(p));
    }
    // getline yields no empty part after a final comma, so the loop misses it.
    if (text.back() == ',') return vd::Fail(flag + ": the list ends with a comma");
    return out;
}
