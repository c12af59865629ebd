/*
 * Loads scenes and templates from fixture assets on disk and checks what the engine builds from
 * them: references, overrides, placement in the world, lookups and the messages for bad files.
 * SceneFixture points the resource root at those assets and registers Pointer before a test body
 * runs, because the files name component types by string. A test then loads something, steps
 * frames if the load is deferred, and inspects the live objects through the world. Pointer carries
 * the values and references the JSON fills in, so most checks read its fields. The last tests
 * build objects by hand and check mirrored and rotated transforms.
 */
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/LoadError.h"
#include "platform/Resources.h"
#include "platform/SceneFile.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace engine;

namespace {

// Holds a plain value, one reference and a list of references, so a single component type shows
// how the different kinds of field are read from a file and redirected when a template is copied.
struct Pointer : ComponentOf<Pointer> {
    float speed = 0;
    Handle<GameObject> target;
    std::vector<Handle<GameObject>> friends;
    // Left out of DescribeFields, so a file cannot set it. It stays 0 on a template and becomes 1
    // on a copy, which is how a test tells a stored object from a live one.
    int awakeCount = 0;
    // The strings here are the keys accepted in a file's component entry. A key that is not
    // described is reported as an unknown field, which the misspelt 'sped' cases rely on.
    void DescribeFields(Fields& f) override
    {
        f("speed", speed);
        f("target", target);
        f("friends", friends);
    }
    void Awake() override { ++awakeCount; }
};

struct SceneFixture : ::testing::Test {
    SceneFixture()
    {
        // The root comes from a build-time macro, so the tests find their assets whatever
        // directory they are run from. The engine member is already constructed when this body
        // runs.
        engine->resources().SetRoot(std::filesystem::path(QUOR_SOURCE_DIR) / "tests/fixtures/assets");
        engine->components().Register<Pointer>("Pointer");
    }
    testing_support::TestEngine engine;
};

} // namespace

TEST_F(SceneFixture, TemplateCopiesPointTheirInternalReferencesAtTheCopy)
{
    GameObject* t = engine->resources().LoadTemplate("Templates/Guard");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isTemplate());
    // Loading a template builds its objects without waking them; Awake waits for Instantiate.
    EXPECT_EQ(t->GetComponent<Pointer>()->awakeCount, 0);

    // Two copies are made so that a reference wrongly shared between them, or left pointing into
    // the template, shows up in the comparisons below.
    GameObject& a = Instantiate(*t, Vector3{10, 0, 0});
    GameObject& b = Instantiate(*t, Vector3{-10, 0, 0});
    auto* pa = a.GetComponent<Pointer>();
    auto* pb = b.GetComponent<Pointer>();
    EXPECT_EQ(pa->awakeCount, 1);
    EXPECT_FLOAT_EQ(pa->speed, 2.5f);
    EXPECT_EQ(a.tag(), "Enemy");
    EXPECT_EQ(a.layer(), 9);
    // The template's target is its own first child. In a copy it has to be that copy's first
    // child, so the same field gives different objects for a and b.
    EXPECT_EQ(pa->target.get(), &a.transform().GetChild(0).gameObject());
    EXPECT_EQ(pb->target.get(), &b.transform().GetChild(0).gameObject());
    ASSERT_EQ(pa->friends.size(), 2u);
    // A reference to the template's root is redirected too: the first friend of the copy is the
    // copy itself.
    EXPECT_EQ(pa->friends[0].get(), &a);
    // The child sits 0.5 above its root with no x offset, so placing the root at x = 10 puts the
    // child at (10, 0.5).
    EXPECT_FLOAT_EQ(a.transform().GetChild(0).position().y, 0.5f);
    EXPECT_FLOAT_EQ(a.transform().GetChild(0).position().x, 10.0f);
}

TEST_F(SceneFixture, InstantiateUnderAParentKeepsLocalValuesOrWorldOnes)
{
    auto& parent = CreateGameObject("parent");
    parent.transform().SetLocalPosition({3, 0, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject* t = engine->resources().LoadTemplate("Templates/Guard");
    GameObject& local = Instantiate(*t, parent.transform());
    // Given just a parent, the copy keeps the template's local position. Its local x of 1 is
    // doubled by the parent's scale and shifted by the parent's position: 3 + 2 * 1 = 5.
    EXPECT_FLOAT_EQ(local.transform().position().x, 3 + 2 * 1.0f);
    // Given a position as well, that position is taken as a world one even under a parent. World x
    // = 0 here means a local x of (0 - 3) / 2 = -1.5.
    GameObject& placed = Instantiate(*t, Vector3{0, 0, 0}, std::nullopt, &parent.transform());
    EXPECT_FLOAT_EQ(placed.transform().position().x, 0.0f);
    EXPECT_EQ(placed.parent(), &parent);

    auto& child = CreateGameObject("child");
    child.transform().SetPosition({7, 1, 0});
    // With true the world position is kept and the local one recomputed: (7 - 3) / 2 = 2.
    child.transform().SetParent(&parent.transform(), true);
    EXPECT_NEAR(child.transform().position().x, 7.0f, 1e-5);
    EXPECT_NEAR(child.transform().localPosition().x, 2.0f, 1e-5);
    // With false the local values are kept instead. Without a parent, local x = 2 is also the
    // world x, so the object jumps from 7 to 2.
    child.transform().SetParent(nullptr, false);
    EXPECT_NEAR(child.transform().position().x, 2.0f, 1e-5);
}

TEST_F(SceneFixture, SceneLoadReplacesTheSceneButPersistentObjectsSurvive)
{
    // Called outside a frame, the load is complete on return, so the scene can be inspected
    // without a Step.
    engine->scenes().LoadScene("Arena");
    Scene* arena = engine->scenes().activeScene();
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->name(), "Arena");
    EXPECT_EQ(arena->rootCount(), 3u);
    GameObject* guard = engine->world().Find("Guard A");
    ASSERT_NE(guard, nullptr);
    EXPECT_FLOAT_EQ(guard->transform().position().x, 5.0f);
    EXPECT_EQ(engine->world().FindWithTag("Ground")->name(), "Floor");
    EXPECT_EQ(engine->world().Find("Hidden"), nullptr); // inactive objects are not found

    auto& keeper = CreateGameObject("keeper");
    DontDestroyOnLoad(keeper);
    // Handles are used because the next load destroys the guard. A handle to a destroyed object
    // tests false, while the raw guard pointer must not be used after that load.
    Handle<GameObject> keep(keeper), lost(guard);
    int loadedEvents = 0;
    // Subscribed after Arena has loaded, so the one event counted below belongs to Second.
    auto sub = engine->scenes().sceneLoaded.Subscribe([&](Scene& s, LoadSceneMode) {
        ++loadedEvents;
        EXPECT_EQ(s.name(), "Second");
    });
    engine->scenes().LoadScene("Second");
    EXPECT_TRUE(keep);
    EXPECT_FALSE(lost);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_EQ(engine->scenes().activeScene()->name(), "Second");
}

TEST_F(SceneFixture, LoadRequestedDuringAFrameHappensAtItsEnd)
{
    struct Loader : ComponentOf<Loader> {
        // The engine() call is the component's own accessor; a local struct cannot reach the
        // fixture's member of the same name.
        void Update() override { engine().scenes().LoadScene("Second"); }
    };
    auto& o = CreateGameObject("loader");
    // Keeps the object that asked for the load out of the scene being replaced.
    DontDestroyOnLoad(o);
    o.AddComponent<Loader>();
    engine.Step();
    EXPECT_EQ(engine->scenes().activeScene()->name(), "Second");
}

TEST_F(SceneFixture, AsyncLoadIsPolledAndActivationCanBeHeldBack)
{
    auto op = engine->scenes().LoadSceneAsync("Arena", LoadSceneMode::Additive);
    // Set before the first Step, so that a read which finishes early cannot activate the scene.
    op->allowSceneActivation = false;
    // The file is read on a worker thread: give it up to two seconds of wall time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Progress reaches 0.9 once the file is read and activation is what remains. Frames are
    // stepped to poll the worker, and the deadline turns a stuck read into a failed assertion
    // instead of a hang.
    while (op->progress < 0.9f && std::chrono::steady_clock::now() < deadline) {
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(op->progress, 0.9f);
    // With activation held, further frames must leave the operation unfinished and the scene
    // unlisted.
    engine.Step(3);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine->scenes().GetSceneByName("Arena"), nullptr);
    op->allowSceneActivation = true;
    engine.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(engine->scenes().GetSceneByName("Arena"), nullptr);
    EXPECT_NE(engine->scenes().GetSceneByName("Test"), nullptr); // additive: the first scene stays
}

TEST_F(SceneFixture, MalformedFilesNameTheFileAndTheFault)
{
    // The expected text is searched for within the message, so a row may give the full path to the
    // fault or just its telling part.
    struct Case {
        const char* scene;
        const char* expected;
    };
    const Case cases[] = {
        {"BadField", "Scenes/BadField.json: objects[0] 'Crate' > components[0] (Pointer): unknown field 'sped'"},
        {"BadType", "Scenes/BadType.json: objects[1] 'Crate' > components[0]: unknown component type 'NoSuchThing'"},
        {"BadRef", "no object with id 'nobody'"},
        {"BadValue", "field 'speed': bad value \"fast\""},
        {"BadJson", "Scenes/BadJson.json: not valid JSON"},
        {"BadOverride", "objects[0] 'Guard' > overrides (Rigidbody2D): the template's root has no such component"},
        {"BadOverrideField", "objects[0] 'Guard' > overrides (Pointer): unknown field 'sped'"},
        {"Missing", "Scenes/Missing.json: no such scene"},
    };
    for (const Case& c : cases) {
        try {
            engine->scenes().LoadScene(c.scene);
            ADD_FAILURE() << c.scene << " loaded";
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        // A load that throws must not leave a partly built scene registered, whichever stage the
        // fault was found at.
        EXPECT_EQ(engine->scenes().GetSceneByName(c.scene), nullptr) << "half a scene left behind";
    }
}

// A copy of a template can set its root's fields (references to the file's own objects included)
// without touching the template; development-only entries are there with --dev alone.
TEST_F(SceneFixture, TemplateCopiesTakeOverridesAndDevelopmentOnlyEntriesNeedDev)
{
    for (const bool dev : {false, true}) {
        // The configuration is handed out as const, hence the cast. The flag has to change before
        // LoadScene, since it decides which entries that load builds.
        const_cast<EngineConfig&>(engine->config()).developmentBuild = dev;
        engine->scenes().LoadScene("Copies");
        const Pointer* fast = engine->world().Find("Fast Guard")->GetComponent<Pointer>();
        EXPECT_FLOAT_EQ(fast->speed, 9.0f);
        // An overridden list replaces the template's list and is not appended to it: the template
        // has two friends, this copy has one.
        ASSERT_EQ(fast->friends.size(), 1u);
        EXPECT_EQ(fast->friends[0].get(), engine->world().Find("Board"));
        // The override does not mention target, so it still follows the copy's own child.
        EXPECT_EQ(fast->target.get(), &fast->gameObject().transform().GetChild(0).gameObject());
        EXPECT_FLOAT_EQ(engine->world().Find("Plain Guard")->GetComponent<Pointer>()->speed, 2.5f);
        // The template is shared, so an override of 9 on one copy must not reach it, nor the plain
        // copy made from it.
        EXPECT_FLOAT_EQ(engine->resources().LoadTemplate("Templates/Guard")->GetComponent<Pointer>()->speed, 2.5f);
        EXPECT_EQ(engine->world().Find("Tool") != nullptr, dev);
        EXPECT_EQ(engine->world().Find("Probe") != nullptr, dev);
    }
}

// A template's root component can be read without building the template, from the head of its
// file (or the whole file when its components come after its children), with a build's faults.
TEST_F(SceneFixture, ARootComponentIsReadWithoutBuildingTheTemplate)
{
    Resources& resources = engine->resources();
    const auto guard = resources.PeekRootComponent("Templates/Guard", "Pointer");
    ASSERT_TRUE(guard);
    EXPECT_FLOAT_EQ(guard->at("speed").get<float>(), 2.5f); // the root's, not the eye's
    // Here the components follow the children in the file, so reading the head alone would not
    // find them.
    const auto late = resources.PeekRootComponent("Templates/ChildrenFirst", "Pointer");
    ASSERT_TRUE(late);
    Pointer read;
    // The path passed in just names the source in error messages; the values come from the JSON
    // entry.
    SceneFile::ReadComponentFields(*late, "Templates/ChildrenFirst.json", read);
    EXPECT_FLOAT_EQ(read.speed, 4.0f);
    // A template that lacks the component gives an empty result. So does a missing file, with a
    // log line, whereas malformed JSON throws.
    EXPECT_EQ(resources.PeekRootComponent("Templates/Guard", "Rigidbody2D"), std::nullopt);
    {
        testing_support::LogCapture log;
        EXPECT_EQ(resources.PeekRootComponent("Templates/Nowhere", "Pointer"), std::nullopt);
        EXPECT_TRUE(log.Contains("[Resources] no template at 'Templates/Nowhere'"));
    }
    EXPECT_THROW(resources.PeekRootComponent("Scenes/BadJson", "Pointer"), LoadError);
    // Expects reading the entry to throw a LoadError containing the given text. An entry that
    // reads without error is recorded as a failure.
    const auto expectFault = [&](const nlohmann::json& entry, const std::string& fault) {
        try {
            SceneFile::ReadComponentFields(entry, "here", read);
            ADD_FAILURE() << entry.dump() << " was read";
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
        }
    };
    // Guard's entry contains a reference, and ids have a meaning only among the objects of their
    // file, so it cannot be read on its own. Its plain speed was therefore taken straight from the
    // JSON above.
    expectFault(*guard, "here field 'target': a reference cannot be read outside its file");
    expectFault({{"type", "Pointer"}, {"sped", 1}}, "here: unknown field 'sped'");
}

// A set of templates parsed side by side comes out as one by one: in order, cached, a missing
// one empty, and a malformed one stops the set naming its file.
TEST_F(SceneFixture, TemplatesLoadedTogetherAreTheOnesLoadedOneByOne)
{
    Resources& resources = engine->resources();
    // Guard is listed twice around a missing name, which checks that results keep their positions
    // and that a repeat yields the same object.
    const std::vector<GameObject*> set =
        resources.LoadTemplates({"Templates/Guard", "Templates/Nowhere", "Templates/Guard"});
    ASSERT_EQ(set.size(), 3u);
    ASSERT_NE(set[0], nullptr);
    EXPECT_EQ(set[0], resources.LoadTemplate("Templates/Guard"));
    EXPECT_EQ(set[1], nullptr);
    EXPECT_EQ(set[2], set[0]);
    try {
        // The bad file sits between two readable ones, so the message must pick out the right one.
        resources.LoadTemplates({"Templates/Guard", "Scenes/BadJson", "Scenes/Arena"});
        ADD_FAILURE() << "a malformed template loaded";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("Scenes/BadJson.json: not valid JSON"), std::string::npos) << e.what();
    }
}

TEST_F(SceneFixture, FindingByTagNameAndType)
{
    engine->scenes().LoadScene("Arena");
    EXPECT_EQ(engine->world().FindObjectsOfType<Pointer>().size(), 2u);
    // Passing true includes inactive objects, which raises the count from 2 to 3.
    EXPECT_EQ(engine->world().FindObjectsOfType<Pointer>(true).size(), 3u);
    GameObject* guard = engine->world().Find("Guard A");
    EXPECT_EQ(guard->transform().Find("Eye")->gameObject().name(), "Eye");
    // The search includes the object it starts from, so the guard's own Pointer is counted along
    // with its child's.
    EXPECT_EQ(guard->GetComponentsInChildren<Pointer>().size(), 2u);
    EXPECT_EQ(guard->transform().GetChild(0).gameObject().GetComponentInParent<Pointer>()->speed, 1.0f);
}

TEST_F(SceneFixture, MirroringByScaleOrYRotation)
{
    auto& a = CreateGameObject("a");
    a.transform().SetLocalScale({-1, 1, 1});
    auto& b = CreateGameObject("b");
    b.transform().SetLocalEulerAngles({0, 180, 0});
    auto& c = CreateGameObject("c", &b.transform());
    // The point c has no flip of its own. The 180 degree turn of its parent about y takes local x
    // = 1 to world x = -1, so IsMirrored has to consider ancestors.
    c.transform().SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(a.transform().IsMirrored());
    EXPECT_TRUE(c.transform().IsMirrored());
    EXPECT_NEAR(c.transform().position().x, -1.0f, 1e-5);
}

TEST_F(SceneFixture, WorldRotationReadsBackWhatWasSetThroughAnyMirroring)
{
    auto& parent = CreateGameObject("parent");
    auto& child = CreateGameObject("child", &parent.transform());
    struct Case {
        Vector3 parentEuler, parentScale, childEuler, childScale;
    };
    // The rows cover no mirroring, a child turned about y, and two rows where parent and child
    // both mirror, one by rotation and the other by scale, so that the flips cancel.
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}},
        {{0, 0, 25}, {1, 1, 1}, {0, 180, 0}, {1, 1, 1}},
        {{0, 180, 10}, {1, 1, 1}, {0, 0, 0}, {-1, 1, 1}},
        {{0, 0, 0}, {-1, 1, 1}, {0, 180, 5}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        // The same two objects serve all rows, so both rotations and both scales are written each
        // time and nothing carries over.
        parent.transform().SetLocalEulerAngles(c.parentEuler);
        parent.transform().SetLocalScale(c.parentScale);
        child.transform().SetLocalEulerAngles(c.childEuler);
        child.transform().SetLocalScale(c.childScale);
        for (float target : {30.0f, -75.0f, 170.0f}) {
            child.transform().SetRotationZ(target);
            // The difference is wrapped before comparing, so 170 and -190, which are the same
            // direction, count as equal.
            EXPECT_NEAR(Mathf::WrapAngle(child.transform().rotationZ() - target), 0.0f, 1e-3);
        }
    }
}
