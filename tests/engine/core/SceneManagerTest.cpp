/*
 * Checks how SceneManager loads, unloads and activates scenes, and at what moment the effects
 * show. LoadScene and UnloadSceneAsync queue work that world.Step carries out at the end of the
 * frame, where a builder callback fills a new scene with dormant objects that are woken
 * afterwards. SceneContent installs the build list and the builder, and its recorders write
 * "Scene/root.Callback" lines to a shared log from which order and counts are read. An
 * AsyncOperation tells when its request is done, while sceneLoaded and sceneUnloaded report to a
 * LoadListener.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/LifecycleRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using namespace engine;
using coretest::CallLog;
using coretest::Count;
using coretest::Only;
using coretest::Recorder;

namespace {

constexpr float DT = 1.0f / 60.0f;

// Builds scenes from a table of root names, each root with a recorder labelled "Scene/root".
// "Broken" creates an object, then fails like a bad content file.
// Outlives every World of the test, whose teardown still records.
CallLog& SharedLog()
{
    // Static, because a SceneContent is declared after its World and so is destroyed before it; a
    // log held by value in there would be gone when the World's teardown records.
    static CallLog log;
    return log;
}

// Prepares a SceneManager for a test. The builder captures this object by pointer and reads
// m_roots at the moment a scene is built, so the content must stay in place while loads are
// carried out.
struct SceneContent
{
    explicit SceneContent(SceneManager& scenes)
    {
        // The log is shared between tests, so lines left by an earlier one, teardown included, are
        // dropped first.
        m_log.clear();
        // These tests watch frames, not physics steps.
        Time::SetFixedDeltaTime(10.0f);
        // A name's place in this list is its build index, counted from 0: "Stage" has 1.
        scenes.SetBuildList({"Menu", "Stage", "Extra", "Broken"});
        scenes.SetBuilder([this](Scene& scene, const std::string& name) {
            if (name == "Broken")
            {
                GameObject* half = GameObject::CreateDormant("half", &scene, nullptr);
                half->AddComponent<Recorder>(&m_log, "Broken/half");
                // Set before the throw, so the test can see whether the half-built object was
                // cleared away.
                m_half = half;
                throw std::runtime_error("Broken.json: /objects/0: unknown component");
            }
            for (const std::string& root : m_roots[name])
            {
                // Dormant objects get no Awake when a component is added. Their callbacks wait
                // until the builder has returned, so a build that fails leaves no line in the log.
                GameObject* go = GameObject::CreateDormant(root, &scene, nullptr);
                go->AddComponent<Recorder>(&m_log, name + "/" + root);
            }
        });
    }

    CallLog& m_log = SharedLog();
    std::map<std::string, std::vector<std::string>> m_roots = {
        {"Menu", {"m"}}, {"Stage", {"a", "b"}}, {"Extra", {"x"}}};
    Ref<GameObject> m_half;
};

// Writes down the scene events it receives, loads together with their mode. The tests declare it
// ahead of the World, so it outlives the manager whose events point to it.
struct LoadListener
{
    void OnLoaded(Scene* scene, LoadSceneMode mode)
    {
        m_loaded.push_back(scene->name() + (mode == LoadSceneMode::SINGLE ? ":single" : ":additive"));
        // Overwritten by each load, so it answers for the latest one. The test for emptiness comes
        // first because index 0 needs a root.
        m_objectsAliveWhenLoaded =
            !scene->GetRootGameObjects().empty() &&
            scene->GetRootGameObjects()[0]->GetComponent<Recorder>()->isActiveAndEnabled();
    }
    void OnUnloaded(Scene* scene) { m_unloaded.push_back(scene->name()); }

    std::vector<std::string> m_loaded;
    std::vector<std::string> m_unloaded;
    bool m_objectsAliveWhenLoaded = false;
};

// Lists the names in the manager's order, where a newly loaded scene comes last. The persistent
// scene is not among them.
std::vector<std::string> LoadedSceneNames(const SceneManager& scenes)
{
    std::vector<std::string> names;
    for (int i = 0; i < scenes.sceneCount(); ++i)
        names.push_back(scenes.GetSceneAt(i)->name());
    return names;
}

} // namespace

TEST(SceneManager, AdditiveLoadsCompleteAtTheEndOfTheFrameTheyWereAskedInAndInRequestOrder)
{
    World world;
    SceneManager& scenes = world.sceneManager();
    SceneContent content(scenes);
    Recorder* driver = GameObject::Create("driver")->AddComponent<Recorder>(&content.m_log, "driver");
    std::shared_ptr<AsyncOperation> stage;
    std::shared_ptr<AsyncOperation> menu;
    // Starts as true so that the test fails if the LateUpdate hook never gets to set it.
    bool loadedBeforeFrameEnd = true;
    driver->m_hook = [&](std::string_view callback) {
        // The null test keeps this to one request per scene, though Update runs again in the
        // second frame.
        if (callback == "Update" && !stage)
        {
            stage = scenes.LoadScene("Stage", LoadSceneMode::ADDITIVE);
            menu = scenes.LoadScene("Menu", LoadSceneMode::ADDITIVE);
        }
        if (callback == "LateUpdate" && stage)
            loadedBeforeFrameEnd = stage->isDone() || scenes.IsLoaded("Stage");
    };
    content.m_log.clear();
    world.Step(DT);
    EXPECT_FALSE(loadedBeforeFrameEnd);
    ASSERT_TRUE(stage && menu);
    EXPECT_TRUE(stage->isDone());
    EXPECT_TRUE(menu->isDone());
    // Scenes are woken one after the other in the order of the requests. Within a scene, a root
    // gets both Awake and OnEnable before the next root gets its Awake.
    EXPECT_EQ(content.m_log, (CallLog{"driver.Start", "driver.Update", "driver.LateUpdate", "Stage/a.Awake",
                                      "Stage/a.OnEnable", "Stage/b.Awake", "Stage/b.OnEnable", "Menu/m.Awake",
                                      "Menu/m.OnEnable"}));
    EXPECT_EQ(LoadedSceneNames(scenes), (std::vector<std::string>{"Untitled", "Stage", "Menu"}));
    EXPECT_EQ(scenes.GetSceneByName("Stage")->buildIndex(), 1);
    EXPECT_EQ(scenes.GetActiveScene()->name(), "Untitled");

    // Every creation callback of the load came first; the Starts run in the next frame's start pass.
    content.m_log.clear();
    world.Step(DT);
    EXPECT_EQ(Only(content.m_log, "Start"), (CallLog{"Stage/a.Start", "Stage/b.Start", "Menu/m.Start"}));
    EXPECT_EQ(content.m_log[0], "Stage/a.Start");
    // Index 3 comes right after the three Starts: loaded objects start before any Update of the
    // frame, even that of the older driver.
    EXPECT_EQ(content.m_log[3], "driver.Update");
}

TEST(SceneManager, LoadRequestedBetweenFramesCompletesAtTheEndOfTheNextFrame)
{
    World world;
    SceneManager& scenes = world.sceneManager();
    SceneContent content(scenes);
    std::shared_ptr<AsyncOperation> op = scenes.LoadScene("Extra", LoadSceneMode::ADDITIVE);
    int completions = 0;
    // Adds 1 for the expected operation and 100 for any other, so a total of 1 proves both a
    // single call and the right argument.
    op->completed.Add(&completions, [&](AsyncOperation* done) { completions += done == op.get() ? 1 : 100; });
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(scenes.IsLoaded("Extra"));
    EXPECT_TRUE(content.m_log.empty());
    world.Step(DT);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(completions, 1);
    // No Start yet, as the load completes after the frame's start pass.
    EXPECT_EQ(content.m_log, (CallLog{"Extra/x.Awake", "Extra/x.OnEnable"}));
    world.Step(DT);
    EXPECT_EQ(completions, 1);
}

TEST(SceneManager, SingleLoadUnloadsEveryOtherNonPersistentScene)
{
    World world;
    SceneManager& scenes = world.sceneManager();
    SceneContent content(scenes);
    GameObject* keeper = GameObject::Create("keeper");
    // Moves keeper to the persistent scene, which a single load leaves alone.
    Object::DontDestroyOnLoad(keeper);
    Ref<GameObject> untitledObject = GameObject::Create("plain");
    scenes.LoadScene("Stage", LoadSceneMode::ADDITIVE);
    scenes.LoadScene("Menu", LoadSceneMode::ADDITIVE);
    world.Step(DT);
    world.Step(DT);

    content.m_log.clear();
    // Without a mode this is a single load: Untitled, Stage and Menu all have to go.
    scenes.LoadScene("Extra");
    world.Step(DT);
    EXPECT_EQ(LoadedSceneNames(scenes), (std::vector<std::string>{"Extra"}));
    EXPECT_EQ(scenes.GetActiveScene()->name(), "Extra");
    EXPECT_EQ(untitledObject, nullptr);
    EXPECT_EQ(Count(content.m_log, "Stage/a.OnDestroy"), 1u);
    EXPECT_EQ(Count(content.m_log, "Menu/m.OnDestroy"), 1u);
    // The last line comes from the new scene, so the old objects were destroyed before it finished
    // waking.
    EXPECT_EQ(content.m_log.back(), "Extra/x.OnEnable");
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    EXPECT_TRUE(keeper->scene()->isPersistent());
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_NE(GameObject::Find("x"), nullptr);
}

TEST(SceneManager, UnloadCompletesAtTheEndOfTheFrameDestroyingTheRoots)
{
    LoadListener listener;
    World world;
    SceneManager& scenes = world.sceneManager();
    SceneContent content(scenes);
    scenes.sceneUnloaded.Add(&listener, &LoadListener::OnUnloaded);
    scenes.LoadScene("Stage", LoadSceneMode::ADDITIVE);
    // The first frame completes the load at its end and the second runs the Starts, so the log of
    // the unload frame contains none.
    world.StepFrames(2, DT);
    Ref<GameObject> a = GameObject::Find("a");
    ASSERT_NE(a, nullptr);

    std::shared_ptr<AsyncOperation> op = scenes.UnloadSceneAsync("Stage");
    ASSERT_NE(op, nullptr);
    // The scene stops counting as loaded as soon as the unload is asked for, although its objects
    // live on to the end of the frame. A second request for it therefore returns null.
    EXPECT_FALSE(scenes.IsLoaded("Stage"));
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(scenes.UnloadSceneAsync("Stage"), nullptr);

    content.m_log.clear();
    // Separate roots are ended one at a time: a is disabled and destroyed before b is touched.
    // Within a single hierarchy everything is disabled first.
    world.Step(DT);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(a, nullptr);
    // The objects work until the end of the frame.
    EXPECT_EQ(content.m_log,
              (CallLog{"Stage/a.Update", "Stage/b.Update", "Stage/a.LateUpdate", "Stage/b.LateUpdate",
                       "Stage/a.OnDisable", "Stage/a.OnDestroy", "Stage/b.OnDisable", "Stage/b.OnDestroy"}));
    EXPECT_EQ(listener.m_unloaded, (std::vector<std::string>{"Stage"}));
    EXPECT_EQ(LoadedSceneNames(scenes), (std::vector<std::string>{"Untitled"}));
}

TEST(SceneManager, TheSameSceneLoadsAgainWhileItsOldInstanceUnloads)
{
    World world;
    SceneManager& scenes = world.sceneManager();
    SceneContent content(scenes);
    scenes.LoadScene("Stage", LoadSceneMode::ADDITIVE);
    world.Step(DT);
    Scene* old = scenes.GetSceneByName("Stage");
    // Copied now, because old must not be followed once the step has unloaded its scene.
    const int oldHandle = old->handle();
    Ref<GameObject> oldA = GameObject::Find("a");

    scenes.UnloadSceneAsync(old);
    scenes.LoadScene("Stage", LoadSceneMode::ADDITIVE);
    content.m_log.clear();
    world.Step(DT);
    EXPECT_EQ(oldA, nullptr);
    Scene* fresh = scenes.GetSceneByName("Stage");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->handle(), oldHandle);
    // Just the new a and b; no root of the old instance has slipped in.
    EXPECT_EQ(fresh->rootCount(), 2);
    EXPECT_EQ(LoadedSceneNames(scenes), (std::vector<std::string>{"Untitled", "Stage"}));
    EXPECT_EQ(Count(content.m_log, "Stage/a.OnDestroy"), 1u);
    EXPECT_EQ(Count(content.m_log, "Stage/a.Awake"), 1u);
}

TEST(SceneManager, UnloadAskedAfterASingleLoadInTheSameFrameLeavesTheNewSceneLoaded)
{
    World world;
    SceneManager& scenes = world.sceneManager();
    SceneContent content(scenes);
    scenes.LoadScene("Stage");
    world.Step(DT);
    // The single load destroys Stage before the unload comes round; the freshly built Menu must stay.
    scenes.LoadScene("Menu");
    // The single load is merely queued, so Stage still counts as loaded and the request is
    // accepted.
    std::shared_ptr<AsyncOperation> unload = scenes.UnloadSceneAsync("Stage");
    ASSERT_NE(unload, nullptr);
    world.Step(DT);
    // The operation ends as done even though the single load had already removed its scene.
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(LoadedSceneNames(scenes), (std::vector<std::string>{"Menu"}));
    EXPECT_NE(GameObject::Find("m"), nullptr);
}

TEST(SceneManager, UnknownSceneNameLogsAnErrorAndReturnsNull)
{
    World world;
    SceneManager& scenes = world.sceneManager();
    SceneContent content(scenes);
    LogCapture capture;
    // A refused request queues nothing, so the step further down leaves the list of scenes as it
    // was.
    EXPECT_EQ(scenes.LoadScene("Nowhere"), nullptr);
    EXPECT_EQ(scenes.LoadScene("Nowhere", LoadSceneMode::ADDITIVE), nullptr);
    ASSERT_EQ(capture.entries().size(), 2u);
    EXPECT_EQ(capture.entries()[0].type, LogType::ERROR);
    EXPECT_TRUE(capture.Contains("'Nowhere'"));
    EXPECT_FALSE(scenes.CanLoad("Nowhere"));
    EXPECT_TRUE(scenes.CanLoad("Menu"));
    EXPECT_EQ(scenes.UnloadSceneAsync("Nowhere"), nullptr);
    world.Step(DT);
    EXPECT_EQ(LoadedSceneNames(scenes), (std::vector<std::string>{"Untitled"}));
}

TEST(SceneManager, BuilderThatThrowsLeavesNoSceneAndNoObjects)
{
    World world;
    SceneManager& scenes = world.sceneManager();
    SceneContent content(scenes);
    std::shared_ptr<AsyncOperation> op = scenes.LoadScene("Broken", LoadSceneMode::ADDITIVE);
    // The builder's exception passes through Step to the caller, and the operation is left not
    // done.
    EXPECT_THROW(world.Step(DT), std::runtime_error);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(content.m_half, nullptr);
    // Empty although the builder attached a recorder: an object that never woke gets no OnDisable
    // or OnDestroy when it is cleared away.
    EXPECT_TRUE(content.m_log.empty());
    EXPECT_EQ(scenes.GetSceneByName("Broken"), nullptr);
    EXPECT_EQ(LoadedSceneNames(scenes), (std::vector<std::string>{"Untitled"}));

    // The world goes on.
    scenes.LoadScene("Menu", LoadSceneMode::ADDITIVE);
    world.StepFrames(2, DT);
    EXPECT_TRUE(scenes.IsLoaded("Menu"));
    // Two frames give one Update, since the load completes at the end of the first, after that
    // frame's Updates.
    EXPECT_EQ(Count(content.m_log, "Menu/m.Update"), 1u);
}

TEST(SceneManager, DontDestroyOnLoadMovesARootToThePersistentSceneAndLeavesChildren)
{
    World world;
    SceneManager& scenes = world.sceneManager();
    SceneContent content(scenes);
    LogCapture capture;
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    GameObject* other = GameObject::Create("other");
    GameObject* otherChild = GameObject::Create("otherChild", other->transform());
    Recorder* r = child->AddComponent<Recorder>(&content.m_log, "child");

    Object::DontDestroyOnLoad(root);
    // Only a root can be moved. otherChild has a parent, so it stays where it is and a warning is
    // logged under its name.
    Object::DontDestroyOnLoad(otherChild);
    EXPECT_TRUE(root->scene()->isPersistent());
    EXPECT_EQ(child->scene(), root->scene());
    // The child moved along with its root but does not count as a root itself.
    EXPECT_EQ(scenes.persistentScene()->rootCount(), 1);
    EXPECT_FALSE(otherChild->scene()->isPersistent());
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.entries()[0].type, LogType::WARNING);
    EXPECT_EQ(capture.entries()[0].context, "otherChild");

    Ref<GameObject> otherRef = other;
    scenes.LoadScene("Menu");
    world.StepFrames(2, DT);
    EXPECT_EQ(otherRef, nullptr);
    EXPECT_EQ(GameObject::Find("child"), child);
    EXPECT_EQ(Count(content.m_log, "child.OnDisable"), 0u);
    // The child is updated in both frames, including the one whose end replaces the scenes around
    // it.
    EXPECT_EQ(Count(content.m_log, "child.Update"), 2u);
    // A component stands for its object.
    Object::DontDestroyOnLoad(r);
    // r sits on child, which is already below root, so the call adds no second root.
    EXPECT_EQ(scenes.persistentScene()->rootCount(), 1);
    EXPECT_EQ(scenes.sceneCount(), 1);
}

TEST(SceneManager, SceneLoadedIsRaisedOncePerLoadAfterItsObjectsCameAlive)
{
    LoadListener listener;
    World world;
    SceneManager& scenes = world.sceneManager();
    SceneContent content(scenes);
    scenes.sceneLoaded.Add(&listener, &LoadListener::OnLoaded);
    // Both requests complete in the one step. The single load comes first and clears the scene it
    // replaces, then Menu joins Stage.
    scenes.LoadScene("Stage");
    scenes.LoadScene("Menu", LoadSceneMode::ADDITIVE);
    world.Step(DT);
    EXPECT_EQ(listener.m_loaded, (std::vector<std::string>{"Stage:single", "Menu:additive"}));
    EXPECT_TRUE(listener.m_objectsAliveWhenLoaded);
    world.StepFrames(3, DT);
    EXPECT_EQ(listener.m_loaded.size(), 2u);
    EXPECT_TRUE(scenes.sceneLoaded.Remove(&listener, &LoadListener::OnLoaded));
}

TEST(SceneManager, ObjectsCreatedFromCodeGoToTheActiveScene)
{
    World world;
    SceneManager& scenes = world.sceneManager();
    // Unlike LoadScene, this takes effect at once and needs no frame.
    Scene* tools = scenes.CreateScene("Tools");
    EXPECT_TRUE(tools->isLoaded());
    EXPECT_TRUE(scenes.SetActiveScene(tools));
    // The persistent scene and null are refused, and Tools stays active, as the object created
    // below shows.
    EXPECT_FALSE(scenes.SetActiveScene(scenes.persistentScene()));
    EXPECT_FALSE(scenes.SetActiveScene(nullptr));
    EXPECT_EQ(GameObject::Create("made")->scene(), tools);
}

TEST(SceneManager, LoadsThatKeepAskingForLoadsWarnAfterTheirRoundsAndFinishInTheNextFrame)
{
    World world;
    SceneManager& scenes = world.sceneManager();
    LogCapture capture;
    scenes.SetBuildList({"Chain"});
    int built = 0;
    // Every build of "Chain" asks for one more, 70 in all.
    scenes.SetBuilder([&](Scene&, const std::string&) {
        // The counter goes up before the test: builds 1 to 69 each ask for one more, and build 70
        // asks for none.
        if (++built < 70)
            scenes.LoadScene("Chain", LoadSceneMode::ADDITIVE);
    });
    scenes.LoadScene("Chain", LoadSceneMode::ADDITIVE);
    world.Step(DT);
    // Each round builds one scene here, so the limit of 64 rounds ends the first frame at 64 with
    // the request for number 65 still queued.
    EXPECT_EQ(64, built);
    EXPECT_TRUE(capture.Contains("Scene loads kept asking for more loads and unloads for 64 rounds: the rest "
                                 "complete at the end of the next frame"));
    world.Step(DT);
    // The remaining 70 - 64 = 6 rounds stay below the limit, so the second frame finishes them
    // without another warning.
    EXPECT_EQ(70, built);
    EXPECT_EQ(1u, capture.Count("Scene loads kept asking"));
}
