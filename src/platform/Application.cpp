#include "platform/Application.h"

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

}  // namespace vd
