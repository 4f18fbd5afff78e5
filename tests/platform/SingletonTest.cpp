// The one way to reach a single instance: which live object is the instance,
// what happens when it goes, and the one reset tests start from.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Singleton.h"

using namespace vd;

namespace {
struct Screen : Singleton<Screen> {
    void Finish() { Unregister(); }
};
struct Manager : Singleton<Manager, SingletonRule::FirstStays> {};
}  // namespace

TEST(Singleton, TheNewestIsTheInstanceAndTheOneBeforeItReturnsWhenItGoes) {
    EXPECT_EQ(Screen::Instance(), nullptr);
    auto first = std::make_unique<Screen>();
    auto second = std::make_unique<Screen>();
    EXPECT_EQ(Screen::Instance(), second.get());
    EXPECT_FALSE(first->IsInstance());
    second.reset();
    EXPECT_EQ(Screen::Instance(), first.get());
    first->Finish();  // gives up its place before it is freed
    EXPECT_EQ(Screen::Instance(), nullptr);
    first.reset();
    EXPECT_EQ(Screen::Instance(), nullptr);
}

TEST(Singleton, AFirstStaysTypeKeepsItsFirstObjectWhileItLives) {
    auto first = std::make_unique<Manager>();
    auto second = std::make_unique<Manager>();
    EXPECT_EQ(Manager::Instance(), first.get());
    EXPECT_TRUE(first->IsInstance());
    EXPECT_FALSE(second->IsInstance());
    first.reset();
    EXPECT_EQ(Manager::Instance(), second.get());
}

TEST(Singleton, TheOneResetLeavesNoInstanceOfAnyType) {
    auto screen = std::make_unique<Screen>();
    auto manager = std::make_unique<Manager>();
    Singletons::ResetAll();
    EXPECT_EQ(Screen::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance(), nullptr);
    // Objects made after the reset register as usual; freeing a forgotten one changes nothing.
    auto next = std::make_unique<Screen>();
    screen.reset();
    EXPECT_EQ(Screen::Instance(), next.get());
}
