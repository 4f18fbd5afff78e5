// The physics world keeps what it last read of each body's and lone collider's
// transform, and skips the reads while nothing on the transform's chain was placed
// since: every change made between frames must still reach the shapes on the next
// frame, exactly as a world built afresh from the same objects places them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameHost.h"
#include "platform/Physics2D.h"

using namespace vd;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// root > middle > box (a lone box with an offset) and ball (a lone circle), root > mover
// (a body that does not fall), and a second root to move things under.
struct Objects {
    GameObject* root = GameObject::Create("root");
    GameObject* middle = GameObject::Create("middle", &root->transform());
    GameObject* box = GameObject::Create("box", &middle->transform());
    GameObject* ball = GameObject::Create("ball", &middle->transform());
    GameObject* mover = GameObject::Create("mover", &root->transform());
    GameObject* other = GameObject::Create("other");
    BoxCollider2D* boxShape = box->AddComponent<BoxCollider2D>();
    CircleCollider2D* ballShape = ball->AddComponent<CircleCollider2D>();

    Objects() {
        root->transform().SetLocalPosition({1, 0.5f, 0});
        middle->transform().SetLocalPosition({0.5f, 0, 0});
        boxShape->size = {2, 1};
        boxShape->offset = {0.3f, 0.2f};
        ball->transform().SetLocalPosition({-2.5f, 1.5f, 0});
        ballShape->radius = 0.6f;
        mover->transform().SetLocalPosition({2.5f, -3.5f, 0});
        mover->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        mover->AddComponent<BoxCollider2D>();  // a collider on a body keeps the shape it joined with
        other->transform().SetLocalPosition({-3, -2, 0});
    }
};

// Which colliders contain each point of a grid over the scene, by name: once counting every
// collider, once only the solid ones on layer 0.
std::vector<std::string> Probe() {
    std::vector<std::string> lines;
    for (float y = -7.1f; y < 7; y += 0.2f)
        for (float x = -7.1f; x < 7; x += 0.2f) {
            std::string line;
            for (bool narrow : {false, true}) {
                std::vector<std::string> names;
                for (Collider2D* c : Physics2D::OverlapPointAll({x, y}, narrow ? 1 : ~0, !narrow))
                    names.push_back(c->gameObject().name);
                std::sort(names.begin(), names.end());
                for (const auto& n : names) line += n + " ";
                line += "| ";
            }
            if (line != "| | ") lines.push_back(std::to_string(x) + "," + std::to_string(y) + ": " + line);
        }
    return lines;
}

TEST(PhysicsFollow, ShapesKeptBetweenFramesEqualFreshOnesAfterAnyChange) {
    struct Case {
        const char* change;
        std::function<void(Objects&, GameHost&)> apply;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Objects&, GameHost&) {}},
        {"the box moved",
         [](Objects& o, GameHost&) {
             o.box->transform().SetLocalPosition({0.7f, -1.2f, 0});
         }},
        {"the middle moved",
         [](Objects& o, GameHost&) {
             o.middle->transform().SetLocalPosition({-1, 1, 0});
         }},
        {"the root moved, carrying the body",
         [](Objects& o, GameHost&) {
             o.root->transform().SetLocalPosition({-0.5f, 1.5f, 0});
         }},
        {"the middle scaled",
         [](Objects& o, GameHost&) {
             o.middle->transform().SetLocalScale({1.5f, 0.5f, 1});
         }},
        {"the middle moved under another root",
         [](Objects& o, GameHost&) { o.middle->transform().SetParent(&o.other->transform(), false); }},
        {"the body moved under another root",
         [](Objects& o, GameHost&) { o.mover->transform().SetParent(&o.other->transform(), false); }},
        {"the other root moved after the middle went under it",
         [](Objects& o, GameHost& host) {
             o.middle->transform().SetParent(&o.other->transform(), false);
             host.Step(kFrame);
             o.other->transform().SetLocalPosition({-1, -4, 0});
         }},
        {"the box's offset changed",
         [](Objects& o, GameHost&) {
             o.boxShape->offset = {-0.5f, 0.6f};
         }},
        {"the box resized",
         [](Objects& o, GameHost&) {
             o.boxShape->size = {3, 0.6f};
         }},
        {"the ball's radius changed", [](Objects& o, GameHost&) { o.ballShape->radius = 1.1f; }},
        {"the box became a trigger", [](Objects& o, GameHost&) { o.boxShape->isTrigger = true; }},
        {"the ball changed layer", [](Objects& o, GameHost&) { o.ball->layer = 4; }},
        {"the box moved away and back",
         [](Objects& o, GameHost& host) {
             const Vec3 was = o.box->transform().localPosition();
             o.box->transform().SetLocalPosition({3, 3, 0});
             host.Step(kFrame);
             o.box->transform().SetLocalPosition(was);
         }},
        {"the box resized and back",
         [](Objects& o, GameHost& host) {
             o.boxShape->size = {0.5f, 0.5f};
             host.Step(kFrame);
             o.boxShape->size = {2, 1};
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        GameHost host;
        auto world = Physics2D::Create(host);
        Objects objects;
        host.RunFor(0.25);  // every record has settled and is being skipped
        k.apply(objects, host);
        host.Step(kFrame);
        const std::vector<std::string> kept = Probe();
        world.reset();
        world = Physics2D::Create(host);  // reads every transform and shape anew
        EXPECT_EQ(kept, Probe());
        EXPECT_FALSE(kept.empty());
    }
}

}  // namespace
