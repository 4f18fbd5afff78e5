// Component look-ups by type: the answer for each class is remembered after the
// first look-up, so a repeated look-up must give what dynamic_cast gives, for a
// base reached from a derived class, a derived class not present, and an
// interface that sits at an offset inside the component; and the same for several
// types asked for at once.
#include <gtest/gtest.h>

#include "platform/GameHost.h"

using namespace vd;

namespace {
class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};
class IFace {
public:
    virtual ~IFace() = default;
    int mark = 7;
};
// The interface comes first, so the Component part is not at the start of the object.
class WithFace : public IFace, public Component {};
}  // namespace

TEST(ComponentLookup, RepeatedLookupsAnswerAsTheFirst) {
    GameHost host;
    GameObject* derived = GameObject::Create("derived");
    Derived* d = derived->AddComponent<Derived>();
    GameObject* base = GameObject::Create("base");
    Base* b = base->AddComponent<Base>();
    GameObject* faced = GameObject::Create("faced");
    Other* other = faced->AddComponent<Other>();
    WithFace* f = faced->AddComponent<WithFace>();

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(derived->GetComponent<Base>(), static_cast<Base*>(d));
        EXPECT_EQ(derived->GetComponent<Derived>(), d);
        EXPECT_EQ(base->GetComponent<Base>(), b);
        EXPECT_EQ(base->GetComponent<Derived>(), nullptr);
        EXPECT_EQ(base->GetComponent<Other>(), nullptr);
        EXPECT_EQ(faced->GetComponent<Component>(), other);
        EXPECT_EQ(faced->GetComponent<IFace>(), static_cast<IFace*>(f));
        ASSERT_NE(faced->GetComponent<IFace>(), nullptr);
        EXPECT_EQ(faced->GetComponent<IFace>()->mark, 7);
        EXPECT_EQ(faced->GetComponent<WithFace>(), f);
        EXPECT_EQ(faced->GetComponents<Component>().size(), 2u);
        EXPECT_EQ(derived->GetComponent<IFace>(), nullptr);
        const auto [asBase, asFace, asWithFace] = ComponentCasts<Base, IFace, WithFace>(f);
        EXPECT_EQ(asBase, nullptr);
        EXPECT_EQ(asFace, static_cast<IFace*>(f));
        EXPECT_EQ(asWithFace, f);
        EXPECT_EQ(std::get<0>(ComponentCasts<Base, IFace, WithFace>(d)), static_cast<Base*>(d));
        const GameObject* constFaced = faced;
        EXPECT_EQ(constFaced->GetComponent<const IFace>(), static_cast<const IFace*>(f));
    }
    GameObject::Destroy(d);
    EXPECT_EQ(derived->GetComponent<Base>(), nullptr);
}
