// `valdrune ads-check` as a designer runs it: it plays the placements and exits
// cleanly. (Its simulated networks used to be destroyed after the list they leave,
// a read of freed memory at every exit that the sanitizer build reports.)
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

TEST(AdsCheckCommand, PlaysThePlacementsAndExitsCleanly) {
    const auto dir = std::filesystem::temp_directory_path() / ("valdrune-adscheck-" + std::to_string(getpid()));
    const std::string command = std::string(VALDRUNE_EXE) + " --data-dir " + dir.string() + " ads-check 2>&1";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, out)) > 0;) text.append(buf, n);
    const int status = pclose(out);
    ASSERT_TRUE(WIFEXITED(status)) << text;
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_NE(text.find("\"placement\":\"Skip_Level\""), std::string::npos) << text.substr(0, 400);
    EXPECT_EQ(text.find("AddressSanitizer"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

}  // namespace
