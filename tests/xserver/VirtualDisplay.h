// Child processes and a virtual X server (Xvfb) for the programs that run the
// real game on a display of their own: the real-X tests and the idle processor
// benchmark. A VirtualDisplay takes a display number no other server holds;
// two programs starting at once may pick the same free number, and the one that
// loses the race (its server exits at once, the number being locked) moves on
// to the next, so each program drives only the server it started.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace vd::testing {

inline bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

inline void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Starts `argv` with these extra environment entries; its standard output (and, when
// `quiet`, its error output) goes to /dev/null.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}, bool quiet = false) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout)) _exit(126);
        if (quiet && !freopen("/dev/null", "w", stderr)) _exit(126);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// Asks the process to end, and kills it if it has not within three seconds.
inline void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 60; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        Sleep(0.05);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// An Xvfb server of the given screen ("540x960x24") on the first free display number in
// [first, last); name() is empty when none started. The server stops with the object.
class VirtualDisplay {
public:
    VirtualDisplay(const std::string& screen, int first, int last) {
        namespace fs = std::filesystem;
        for (int n = first; n < last && name_.empty(); ++n) {
            const std::string number = std::to_string(n);
            const std::string socket = "/tmp/.X11-unix/X" + number;
            if (fs::exists(socket) || fs::exists("/tmp/.X" + number + "-lock")) continue;
            std::vector<std::string> argv = {"Xvfb", ":" + number, "-screen", "0", screen, "-nolisten", "tcp"};
            // VALDRUNE_XVFB_FBDIR keeps the screen in a file there (Xvfb_screen0, XWD), for screenshots.
            if (const char* fbdir = std::getenv("VALDRUNE_XVFB_FBDIR")) argv.insert(argv.end(), {"-fbdir", fbdir});
            const pid_t xvfb = Spawn(argv);
            bool exited = false;
            for (int i = 0; i < 100 && !exited; ++i) {
                exited = waitpid(xvfb, nullptr, WNOHANG) == xvfb;
                if (!exited && fs::exists(socket)) break;
                Sleep(0.05);
            }
            // Settle: a server that lost the race for the number exits right after starting.
            Sleep(0.2);
            if (!exited) exited = waitpid(xvfb, nullptr, WNOHANG) == xvfb;
            if (exited || !fs::exists(socket)) {
                if (!exited) Stop(xvfb);
                continue;
            }
            pid_ = xvfb;
            name_ = ":" + number;
        }
    }
    ~VirtualDisplay() { Stop(pid_); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ok() const { return !name_.empty(); }
    // The DISPLAY value (":93").
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace vd::testing
