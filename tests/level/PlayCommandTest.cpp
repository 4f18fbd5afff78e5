// `valdrune play` and the global flags given bad input, as a designer or a script would:
// each is refused with exit code 2 and a message naming what is wrong, and never blocks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int code = -1;
    std::string text;
};

Outcome RunValdrune(const std::string& args) {
    // `timeout` guards against a read that would block (a FIFO) or never end (/dev/zero).
    const std::string command = "timeout 20 " + std::string(VALDRUNE_EXE) + " " + args + " 2>&1";
    Outcome o;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return o;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, out)) > 0;) o.text.append(buf, n);
    const int status = pclose(out);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

TEST(PlayCommand, BadInputIsRefusedByNameAndNeverBlocks) {
    const fs::path dir = fs::temp_directory_path() / ("valdrune-play-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.json");
    mkfifo((dir / "fifo.json").c_str(), 0644);
    const std::string end = R"({"kind":"ItemTeleport","pair":"a"})";
    std::ofstream(dir / "three-ends.json")
        << R"({"homeTower":{"rooms":[{"actors":[{"kind":"Hero","power":10}]}]},"enemyTowers":[{"rooms":[{"items":[)"
        << end << "]},{\"items\":[" << end << "]},{\"items\":[" << end << "]}]}]}";
    const struct {
        std::string args, message;
    } cases[] = {
        {"play --level-file /dev/zero --moves 0", "'/dev/zero' is not a regular file"},
        {"play --level-file " + (dir / "fifo.json").string() + " --moves 0", "fifo.json' is not a regular file"},
        {"play --level-file " + (dir / "folder.json").string() + " --moves 0", "folder.json' is a folder, not a file"},
        {"play --level-file " + (dir / "three-ends.json").string() + " --moves 2,1",
         "three-ends.json: the teleport \"a\" has 3 ends; a pair has two"},
        {"--clock +1e300d play --level 1 --moves 1,0", "within 1000 years"},
        {"--remote-config-delay nan play --level 1 --moves 1,0", "'nan' is not a number of seconds"},
    };
    for (const auto& c : cases) {
        const Outcome o = RunValdrune(c.args);
        EXPECT_EQ(o.code, 2) << c.args << "\n" << o.text;
        EXPECT_NE(o.text.find(c.message), std::string::npos) << c.args << "\n" << o.text;
    }
    fs::remove_all(dir);
}

}  // namespace
