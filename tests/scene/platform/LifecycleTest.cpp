/*
 * Checks the order and timing of component hooks, and when objects come to life and die. A
 * recording component appends its label and the hook's name to a log owned by the fixture, and
 * tests compare that log with the exact sequence expected. Clearing the log between steps isolates
 * the hooks of one frame or one call. Other small components create or destroy objects from inside
 * their own hooks, to show which work runs in the current frame and which is left for the next.
 */
#include "platform/Engine.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestEngine;

namespace {

// Points at the running test's log. Recorder writes through it without a check, so it must be set
// before any of its hooks can run; SetUp() does this ahead of the test body.
std::vector<std::string>* g_log = nullptr;

// Arguments given to AddComponent reach the constructor, so the label is in place before Awake()
// is logged.
struct Recorder : ComponentOf<Recorder> {
    std::string label = "r";
    Recorder() = default;
    explicit Recorder(std::string l) : label(std::move(l)) {}
    void Log(const std::string& what) const { g_log->push_back(label + ":" + what); }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

// Spawns another recorder during its first Update, as gameplay code does with pickups.
struct Spawner : ComponentOf<Spawner> {
    bool spawned = false;
    void Update() override
    {
        if (spawned)
            return;
        // Set before anything is created, so later frames add no second object.
        spawned = true;
        auto& o = CreateGameObject("late");
        o.AddComponent<Recorder>("late");
    }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
    TestEngine engine;
};

} // namespace

TEST_F(Lifecycle, HooksRunInConventionalOrderOverFrames)
{
    auto& o = CreateGameObject("a");
    o.AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first step
    // and runs once.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    engine.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:Update",
                                             "a:LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedMidFrameStartsOnTheNextFrame)
{
    CreateGameObject("spawner").AddComponent<Spawner>();
    engine.Step();
    // The new object wakes during the spawner's Update, but this frame's starts are over, so it
    // gets neither Start nor Update until the next one.
    EXPECT_EQ(log, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    log.clear();
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationAndDeactivationIsImmediate)
{
    auto& parent = CreateGameObject("parent");
    parent.SetActive(false);
    auto& child = CreateGameObject("child", &parent.transform());
    child.AddComponent<Recorder>("c");
    engine.Step();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    // An object's own flag stays set under an inactive parent; only the combined state is off, and
    // that is what holds back Awake.
    EXPECT_TRUE(child.activeSelf());

    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    log.clear();
    parent.SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable"}));
    log.clear();
    engine.Step();
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    engine.Step();
    // Awake is not repeated on the second activation. Start does appear, because the object was
    // switched off before it ever had a frame in which to start.
    EXPECT_EQ(log, (std::vector<std::string>{"c:OnEnable", "c:Start", "c:Update", "c:LateUpdate"}));
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndHandlesThenReadEmpty)
{
    auto& o = CreateGameObject("doomed");
    auto& child = CreateGameObject("child", &o.transform());
    auto& r = o.AddComponent<Recorder>();
    Handle<GameObject> handle(o);
    Handle<GameObject> childHandle(child);
    Handle<Recorder> componentHandle(r);
    // Gets Start out of the way, so that after the clear the log holds only the final frame.
    engine.Step();
    log.clear();

    Destroy(o);
    EXPECT_TRUE(handle); // still readable by the listeners of its death this frame
    EXPECT_TRUE(o.isDestroying());
    engine.Step();
    // A doomed object still takes part in the frame after Destroy() and is torn down at its end.
    // From then on the references are dangling, and only the handles may be used.
    EXPECT_EQ(log, (std::vector<std::string>{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyFollowsGameTime)
{
    auto& o = CreateGameObject("later");
    Handle<GameObject> h(o);
    Destroy(o, 0.5f);
    // At 60 frames a second, 0.5 s is 30 frames. Checking after 29 and after 31 keeps rounding on
    // the exact frame from deciding the result.
    engine.Step(29);
    EXPECT_TRUE(h);
    engine.Step(2);
    EXPECT_FALSE(h);
}

TEST_F(Lifecycle, DisabledComponentWakesButIsNotEnabledOrStarted)
{
    auto& o = CreateGameObject("o");
    // Deactivated first, because adding the component to an active object would enable it at once,
    // before SetEnabled(false) could take effect.
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>();
    r.SetEnabled(false);
    o.SetActive(true);
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake"}));
    r.SetEnabled(true);
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

namespace {
// A second copy of a one-of-a-kind object removes itself as soon as it wakes.
struct RetiresAtOnce : ComponentOf<RetiresAtOnce> {
    void Awake() override { Destroy(gameObject()); }
};
} // namespace

TEST_F(Lifecycle, ObjectDestroyedWhileItsTreeWakesNeitherWakesNorStarts)
{
    auto& root = CreateGameObject("root");
    root.SetActive(false);
    root.AddComponent<RetiresAtOnce>();
    CreateGameObject("child", &root.transform()).AddComponent<Recorder>("child");
    // The root's Awake marks the whole tree for destruction before the child's turn, so the
    // child's recorder logs nothing at all, not even OnDestroy.
    root.SetActive(true);
    engine.Step(2);
    EXPECT_TRUE(log.empty());
}

namespace {
// These two outlive a single test, so each chain test sets what it depends on before creating its
// first link.
int g_chainStarts = 0;
bool g_chainsGrow = true;
// Work that queues more of itself without end, which each frame's flush must cut off: a Start
// that makes the next link, a destruction that destroys a new link.
struct StartChainLink : ComponentOf<StartChainLink> {
    void Start() override
    {
        ++g_chainStarts;
        if (g_chainsGrow)
            CreateGameObject("link").AddComponent<StartChainLink>();
    }
};
struct DestroyChainLink : ComponentOf<DestroyChainLink> {
    void OnDestroy() override
    {
        if (!g_chainsGrow)
            return;
        GameObject& next = CreateGameObject("link");
        next.AddComponent<DestroyChainLink>();
        Destroy(next);
    }
};
} // namespace

TEST_F(Lifecycle, EndlessStartChainsAreCutEachFrameAndTheLogSaysSo)
{
    testing_support::LogCapture logs;
    g_chainStarts = 0;
    g_chainsGrow = true;
    CreateGameObject("link").AddComponent<StartChainLink>();
    engine.Step();
    // The first link counts as round one. The sixteenth Start leaves a seventeenth link waiting,
    // and the next frame resumes from there, reaching 32.
    EXPECT_EQ(g_chainStarts, 16);
    EXPECT_TRUE(logs.AnyContaining("[World] RunStarts() stopped after 16 rounds"));
    engine.Step();
    EXPECT_EQ(g_chainStarts, 32);
    g_chainsGrow = false;
}

TEST_F(Lifecycle, EndlessDestructionChainsAreCutEachFrameAndTheLogSaysSo)
{
    g_chainsGrow = true;
    auto& first = CreateGameObject("link");
    first.AddComponent<DestroyChainLink>();
    engine.Step();
    testing_support::LogCapture logs;
    Destroy(first);
    engine.Step();
    EXPECT_TRUE(logs.AnyContaining("[World] FlushDestroyed() stopped after 16 rounds"));
    // A link destroyed from here on makes no successor.
    g_chainsGrow = false;
}
