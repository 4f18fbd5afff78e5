// The console stays quiet about sound: what the sound libraries print while no
// device is found goes to the log, and the game says once, in one line, that it
// plays silently.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/Log.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/StderrCapture.h"

namespace {

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(StderrCapture, HoldsBackWhatIsWrittenToTheProcessStderrAndPutsItBack) {
    vd::sdl::StderrCapture console;  // stands for the player's console
    std::string held;
    {
        vd::sdl::StderrCapture capture;
        const char line[] = "ALSA lib pcm.c: Unknown PCM default\n";
        ASSERT_GT(::write(STDERR_FILENO, line, sizeof line - 1), 0);
        std::fputs("from stdio\n", stderr);
        held = capture.Release();
        EXPECT_EQ(capture.Release(), "") << "a second release returns nothing";
    }
    std::fputs("after\n", stderr);
    const std::string shown = console.Release();
    EXPECT_EQ(held, "ALSA lib pcm.c: Unknown PCM default\nfrom stdio\n");
    EXPECT_EQ(shown, "after\n");
}

TEST(MixerAudio, WithNoDeviceTheConsoleGetsOneLineAndTheLogTheReason) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    vd::Log::StartCapture();
    vd::sdl::StderrCapture console;
    {
        vd::sdl::MixerAudio first, second;
        EXPECT_FALSE(first.Open());
        EXPECT_FALSE(second.Open());
    }
    const std::string shown = console.Release();
    const std::vector<std::string> logged = vd::Log::StopCapture();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(Count(shown, "the game plays silently"), 1) << shown;
    EXPECT_EQ(Count(shown, "\n"), 1) << shown;
    int inLog = 0;
    for (const std::string& l : logged) inLog += Count(l, "the game plays silently");
    EXPECT_EQ(inLog, 2) << "each failed open is in the log";
}

}  // namespace
