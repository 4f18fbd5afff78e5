#include "app/MoveList.h"

#include <sstream>

bool MoveList::Parse(const std::string& flag, const std::string& text, std::vector<int>& out, std::string& error) {
    out.clear();
    if (text.empty()) return true;
    std::string part;
    std::stringstream ss(text);
    int n = 0;
    while (std::getline(ss, part, ',')) {
        ++n;
        size_t b = part.find_first_not_of(' '), e = part.find_last_not_of(' ');
        const std::string p = b == std::string::npos ? "" : part.substr(b, e - b + 1);
        if (p.empty() || p.size() > 4 || p.find_first_not_of("0123456789") != std::string::npos) {
            error = flag + ": entry " + std::to_string(n) + " (\"" + part + "\") is not a room number (0 or more)";
            return false;
        }
        out.push_back(std::stoi(p));
    }
    if (text.back() == ',') {
        error = flag + ": the list ends with a comma";
        return false;
    }
    return true;
}
