/*
 * Checks how DeviceInfo derives language, region and a device identifier from the system, and how
 * tests can override them. DeviceInfo keeps its state for the whole process, so the locale tests
 * change the environment through a scope object that resets DeviceInfo both on entry and on exit.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/DeviceInfo.h"

namespace {
// Sets the locale variables for one test and puts them back afterwards.
class LocaleScope {
public:
    // A null lang leaves all three variables unset. LC_ALL and LC_MESSAGES go too because they
    // take precedence over LANG and would hide the value under test.
    explicit LocaleScope(const char* lang) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = getenv(name);
            // An unset variable is remembered as nullopt, apart from one set to an empty text, so
            // the destructor can restore either state exactly.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
        if (lang) setenv("LANG", lang, 1);
        // The reset must follow the environment changes, so that the new values are the ones
        // picked up.
        vd::DeviceInfo::ResetToSystem();
    }
    ~LocaleScope() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        vd::DeviceInfo::ResetToSystem();
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
}  // namespace

// The encoding after the dot is dropped, so zh_CN.UTF-8 gives zh and CN. C, POSIX and an unset
// locale fall back to English without a region, and a bare de has no region either.
TEST(DeviceInfo, LanguageAndRegionComeFromTheLocale) {
    struct Case {
        const char* lang;
        const char* language;
        const char* region;
        bool chinese;
    } cases[] = {{"zh_CN.UTF-8", "zh", "CN", true},  {"zh_TW", "zh", "TW", true},  {"fr_FR.UTF-8", "fr", "FR", false},
                 {"en_US.UTF-8", "en", "US", false}, {"C.UTF-8", "en", "", false}, {"POSIX", "en", "", false},
                 {nullptr, "en", "", false},         {"de", "de", "", false}};
    for (const Case& c : cases) {
        LocaleScope scope(c.lang);
        EXPECT_EQ(vd::DeviceInfo::Language(), c.language) << (c.lang ? c.lang : "(unset)");
        EXPECT_EQ(vd::DeviceInfo::Region(), c.region) << (c.lang ? c.lang : "(unset)");
        EXPECT_EQ(vd::DeviceInfo::IsChineseLanguage(), c.chinese);
    }
}

TEST(DeviceInfo, ValuesCanBeSetForTests) {
    LocaleScope scope("en_GB.UTF-8");
    vd::DeviceInfo::SetLanguage("zh");
    vd::DeviceInfo::SetRegion("HK");
    EXPECT_TRUE(vd::DeviceInfo::IsChineseLanguage());
    EXPECT_EQ(vd::DeviceInfo::Region(), "HK");
    vd::DeviceInfo::ResetToSystem();
    EXPECT_EQ(vd::DeviceInfo::Language(), "en");
}

TEST(DeviceInfo, TheIdentifierIsStableAndNotTheMachineId) {
    vd::DeviceInfo::ResetToSystem();
    const std::string id = vd::DeviceInfo::UniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    // Asking again after a reset shows that the identifier is derived the same way each time and
    // not drawn at random.
    vd::DeviceInfo::ResetToSystem();
    EXPECT_EQ(vd::DeviceInfo::UniqueIdentifier(), id);
    std::string machine;
    std::ifstream("/etc/machine-id") >> machine;
    // Not every system has this file; without it there is nothing to compare.
    if (!machine.empty()) {
        EXPECT_NE(id, machine);
    }
}
