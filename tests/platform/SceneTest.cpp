// Scene changes: what survives, what is destroyed, and asynchronous loads whose
// activation is held back.
#include <gtest/gtest.h>

#include "platform/GameHost.h"
#include "platform/Log.h"

using namespace vd;

namespace {
// Counts its own destruction through a pointer the test supplies. The pointer stays null on the
// marker that HomeScene builds, so that one goes uncounted.
class Marker : public Component {
public:
    int* destroyed = nullptr;

protected:
    void OnDestroy() override {
        if (destroyed) ++*destroyed;
    }
};

class SceneTest : public ::testing::Test {
protected:
    // Every test starts in Loading with its one root object. Scenes are registered under a name
    // and a number, and tests load them by either; 1 is left out, so the numbers need not be
    // contiguous.
    void SetUp() override {
        host.RegisterScene("Loading", 0, [] { GameObject::Create("LoadingRoot"); });
        host.RegisterScene("HomeScene", 2, [] { GameObject::Create("HomeRoot")->AddComponent<Marker>(); });
        host.RegisterScene("GameScene", 3, [] { GameObject::Create("GameRoot"); });
        host.LoadScene("Loading");
    }
    GameHost host;
};
}  // namespace

TEST_F(SceneTest, LoadingDestroysEverythingButSurvivors) {
    int destroyed = 0;
    GameObject* keep = GameObject::Create("Keeper");
    GameObject::Create("KeeperChild", &keep->transform());
    GameObject::DontDestroyOnLoad(keep);
    GameObject* lose = GameObject::Create("Temp");
    lose->AddComponent<Marker>()->destroyed = &destroyed;

    // Called between frames, the load takes effect before it returns, so the checks below need no
    // Step.
    ASSERT_TRUE(SceneManager::LoadScene("HomeScene"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "HomeScene");
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(GameObject::Find("Temp"), nullptr);
    EXPECT_EQ(GameObject::Find("LoadingRoot"), nullptr);
    EXPECT_NE(GameObject::Find("KeeperChild"), nullptr);
    EXPECT_NE(GameObject::Find("HomeRoot"), nullptr);
    // Temp's marker is already gone, so the one found here belongs to HomeRoot and shows that the
    // new scene was built.
    EXPECT_NE(FindObjectOfType<Marker>(), nullptr);
    // Keeper, KeeperChild and HomeRoot. The child was never marked itself; it survives through its
    // parent.
    EXPECT_EQ(host.ObjectCount(), 3);
}

TEST_F(SceneTest, LoadRequestedDuringAFrameSwitchesAtItsEnd) {
    int loaded = 0;
    // The connection has to be held in a variable: the handler is detached as soon as its
    // Connection goes out of scope.
    Connection heard = host.SceneLoaded().Connect([&](Scene& s) { loaded += s.name() == "GameScene"; });
    class Switcher : public Component {
        void Update() override {
            SceneManager::LoadScene(3);
            // The request only queues the switch. The old scene, and this component with it, must
            // stay alive until Update has returned.
            EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
        }
    };
    GameObject::Create("switcher")->AddComponent<Switcher>();
    host.Step(0.1);  // Start
    host.Step(0.1);  // Update asks; the switch happens at the end of this frame
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GameScene");
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(GameObject::Find("switcher"), nullptr);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    AsyncOperationPtr op = SceneManager::LoadSceneAsync("GameScene");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    bool completed = false;
    op->OnCompleted([&] { completed = true; });
    // Starts below any real progress, so the first comparison passes even at 0; after that
    // progress may stall but not fall.
    float last = -1;
    for (int i = 0; i < 20; ++i) {
        host.Step(0.1);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    // Twenty frames are more than the load needs, so it is the withheld activation that keeps it
    // at 0.9 and not done.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
    op->allowSceneActivation = true;
    // A single frame after permission is given is enough to switch scenes, report completion and
    // move progress from 0.9 to 1.
    host.Step(0.1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GameScene");
}

TEST_F(SceneTest, UnknownScenesAreReportedAndNothingChanges) {
    Log::StartCapture();
    // The error is expected, so it is kept out of the test output while the capture still records
    // it. Echo is turned back on below for the tests that follow.
    Log::SetEcho(false);
    EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene"));
    // A failed asynchronous load gives a null operation instead of false, so callers must test the
    // pointer before using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync(42), nullptr);
    Log::SetEcho(true);
    EXPECT_TRUE(Log::CapturedContains("NoSuchScene"));
    Log::StopCapture();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
}
