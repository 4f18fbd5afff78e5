#include "platform/Application.h"

#include <utility>

#include "platform/Log.h"

#include <map>

namespace vd {
namespace {
struct State {
    std::map<int, std::function<void(bool)>> listeners;
    int nextId = 1;
    bool paused = false;
    bool quit = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int Application::AddPauseListener(std::function<void(bool)> listener) {
    const int id = S().nextId++;
    S().listeners[id] = std::move(listener);
    return id;
}
void Application::RemovePauseListener(int id) { S().listeners.erase(id); }

void Application::SetPaused(bool paused) {
    if (S().paused == paused) return;
    S().paused = paused;
    // A listener may remove itself while being called: iterate over a copy.
    auto listeners = S().listeners;
    for (auto& [id, listener] : listeners)
        if (listener) listener(paused);
}
bool Application::isPaused() { return S().paused; }
void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }
void Application::ClearQuit() { S().quit = false; }

std::string Application::version() {
#ifdef VALDRUNE_VERSION
    return VALDRUNE_VERSION;
#else
    return "0.0.0";
#endif
}

namespace {
std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}
std::string& LastUrl() {
    static std::string url;
    return url;
}
}  // namespace

void Application::OpenURL(const std::string& url) {
    LastUrl() = url;
    if (Opener() && Opener()(url)) return;
    Log::Info("Open " + url + " (no way to open addresses here)");
}
void Application::SetUrlOpener(std::function<bool(const std::string& url)> opener) { Opener() = std::move(opener); }
const std::string& Application::lastOpenedUrl() { return LastUrl(); }

}  // namespace vd
