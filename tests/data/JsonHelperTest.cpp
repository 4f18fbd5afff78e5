/*
 * Checks the conversion of lists to and from JSON text, where the list sits under the key "items"
 * of an outer object. ToJson and FromJson must undo each other, and text of another shape is
 * either reported by TryFromJson or logged by FromJson.
 */
#include <gtest/gtest.h>

#include "data/AchievementResources.h"
#include "data/DataModel.h"
#include "data/JsonHelper.h"
#include "platform/Log.h"

TEST(JsonHelper, WritesTheCompactWrapperForm) {
    EXPECT_EQ(JsonHelper::ToJson(std::vector<std::string>{"a", "b"}), R"({"items":["a","b"]})");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<std::string>{}), R"({"items":[]})");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<DataModel>{{"True@False"}}), R"({"items":[{"data":"True@False"}]})");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<AchievementDataModel>{{true, 7}}),
              R"({"items":[{"isClaimed":true,"number":7}]})");
}

// The samples hold what escaping could spoil: quotes, a backslash, a letter outside ASCII and an
// empty string.
TEST(JsonHelper, RoundTrips) {
    const std::vector<std::string> names{"tg_collect_1", "with \"quotes\" and \\ and é"};
    EXPECT_EQ(JsonHelper::FromJson<std::string>(JsonHelper::ToJson(names)), names);
    const std::vector<DataModel> models{{"a|b"}, {""}};
    EXPECT_EQ(JsonHelper::FromJson<DataModel>(JsonHelper::ToJson(models)), models);
    const std::vector<AchievementDataModel> ach{{false, 0}, {true, 12}};
    EXPECT_EQ(JsonHelper::FromJson<AchievementDataModel>(JsonHelper::ToJson(ach)), ach);
    EXPECT_TRUE(JsonHelper::FromJson<int>(R"({"items":[]})").empty());
}

// Each text fails in its own way: empty, no outer object, a wrong key, items that is no array, a
// cut-off text, and a number where a string is asked for.
TEST(JsonHelper, TextThatIsNotAWrapperFailsClearly) {
    for (const char* bad : {"", "[1,2]", R"({"item":[]})", R"({"items":"a"})", R"({"items":[1,)", R"({"items":[1]})"}) {
        const auto items = JsonHelper::TryFromJson<std::string>(bad);
        EXPECT_FALSE(items) << bad;
        EXPECT_FALSE(items.error().empty()) << bad;
    }
    vd::Log::StartCapture();
    // FromJson hides the failure from its caller: an empty list comes back, and the log is the
    // only sign that the text was bad.
    EXPECT_TRUE(JsonHelper::FromJson<std::string>("garbage").empty());
    EXPECT_TRUE(vd::Log::CapturedContains("JsonHelper"));
    vd::Log::StopCapture();
}
