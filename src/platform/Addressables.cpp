#include "platform/Addressables.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "platform/GameHost.h"
#include "platform/JsonText.h"
#include "platform/Paths.h"
#include "platform/Tweens.h"

namespace vd {

namespace {
std::map<std::string, std::string>& Registered() {
    static std::map<std::string, std::string> texts;
    return texts;
}
std::vector<std::string>& Folders() {
    static std::vector<std::string> folders;
    return folders;
}
bool SafeAddress(const std::string& a) {
    // Addresses are plain names: no path separators or parent steps can reach outside the folders.
    return !a.empty() && a.find('/') == std::string::npos && a.find('\\') == std::string::npos &&
           a.find("..") == std::string::npos;
}
}  // namespace

Result<std::string> Addressables::LoadText(const std::string& address) {
    if (auto it = Registered().find(address); it != Registered().end()) return it->second;
    if (!SafeAddress(address)) return Fail("invalid address \"" + address + "\"");
    for (const auto& folder : Folders()) {
        const std::string path = Paths::Asset(folder + "/" + address + ".json");
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        return JsonText::ReadFile(path);
    }
    return Fail("no content at address \"" + address + "\"");
}

void Addressables::LoadTextAsync(const std::string& address, Done done) {
    Result<std::string> text = LoadText(address);
    if (!GameHost::HasCurrent()) {
        done(text);
        return;
    }
    Tweens::DelayedCall(
        0, [done = std::move(done), text = std::move(text)]() { done(text); }, true);
}

void Addressables::RegisterText(const std::string& address, const std::string& text) { Registered()[address] = text; }
void Addressables::Unregister(const std::string& address) { Registered().erase(address); }
void Addressables::ClearRegistered() { Registered().clear(); }
void Addressables::AddFolder(const std::string& folder) {
    if (std::find(Folders().begin(), Folders().end(), folder) == Folders().end()) Folders().push_back(folder);
}

}  // namespace vd
