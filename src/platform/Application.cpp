/*
 * Pause, quit and address requests are kept in function-local statics, so they exist on first use
 * whatever calls first. Pause changes are pushed to listeners, while quit is a flag that has to be
 * asked for and stays up until ClearQuit.
 */
#include "platform/Application.h"

#include <utility>

#include "platform/Log.h"

namespace vd {
namespace {
struct State {
    Signal<bool> pausedChanged;
    bool paused = false;
    bool quit = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

Signal<bool>& Application::Paused() { return S().pausedChanged; }

void Application::SetPaused(bool paused) {
    if (S().paused == paused) return;
    // The new state is stored before the listeners run, so isPaused agrees with the value they
    // receive.
    S().paused = paused;
    S().pausedChanged.Raise(paused);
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
    // Calling an empty std::function would throw, so it is tested first; an opener that returns
    // false also ends in the log line.
    if (Opener() && Opener()(url)) return;
    Log::Info("Open " + url + " (no way to open addresses here)");
}
void Application::SetUrlOpener(std::function<bool(const std::string& url)> opener) { Opener() = std::move(opener); }
const std::string& Application::lastOpenedUrl() { return LastUrl(); }

}  // namespace vd
