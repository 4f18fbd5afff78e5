// Files the game appends to (the log, the analytics events) are written only when they
// are regular files reached without a symbolic link.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/AppendFile.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AppendFile, AppendsToARegularFileAndRefusesLinksFoldersAndPipes) {
    const fs::path dir = fs::temp_directory_path() / ("valdrune-append-" + std::to_string(getpid()));
    // A folder left by an earlier run with the same process id would put old lines in front of
    // "one".
    fs::remove_all(dir);
    fs::create_directories(dir);
    EXPECT_TRUE(vd::AppendFile::AppendLine((dir / "log.txt").string(), "one").ok());
    EXPECT_TRUE(vd::AppendFile::AppendLine((dir / "log.txt").string(), "two").ok());
    EXPECT_EQ(Read(dir / "log.txt"), "one\ntwo\n");

    std::ofstream(dir / "precious") << "keep me\n";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* message;
    };
    // Each maker puts a different obstacle at the target path. Opening a pipe for writing normally
    // waits for a reader, so the last case also shows that the append returns with an error
    // instead of hanging.
    const Case cases[] = {
        {"link", [&](const fs::path& p) { fs::create_symlink(dir / "precious", p); }, "is a symbolic link"},
        {"dangling link", [&](const fs::path& p) { fs::create_symlink(dir / "nowhere", p); }, "is a symbolic link"},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "cannot open"},
        {"pipe without a reader", [](const fs::path& p) { mkfifo(p.c_str(), 0644); }, "cannot open"},
    };
    for (const Case& c : cases) {
        const fs::path p = dir / (std::string("f-") + c.name);
        c.make(p);
        const vd::Status appended = vd::AppendFile::AppendLine(p.string(), "event");
        ASSERT_FALSE(appended) << c.name;
        EXPECT_NE(appended.error().find(c.message), std::string::npos) << appended.error();
    }
    // A refusal must also leave no trace: nothing written through the first link, and no target
    // created through the dangling one, which a plain open for appending would do.
    EXPECT_EQ(Read(dir / "precious"), "keep me\n");
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    fs::remove_all(dir);
}

}  // namespace
