/*
 * Checks how objects form a hierarchy and how their active state, components, lookups and scene
 * membership follow from it. An object counts as active in the hierarchy only if it and its
 * ancestors are switched on, so a switch on a parent reaches recorders further down while their
 * own activeSelf stays as it was. Recorders log the resulting callbacks. The last test follows the
 * scene's list of roots as objects are destroyed, moved under a parent or created.
 */
#include "engine/core/GameObject.h"

#include "engine/core/LifecycleRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;
using coretest::CallLog;
using coretest::Count;
using coretest::Recorder;

namespace {

constexpr float DT = 1.0f / 60.0f;

struct Marker : Behaviour
{
};

} // namespace

TEST(GameObject, NewObjectIsAnActiveRootOfTheActiveSceneWithATransformFirst)
{
    World world;
    GameObject* go = GameObject::Create("go");
    EXPECT_EQ(go->name(), "go");
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_EQ(go->scene(), world.sceneManager().GetActiveScene());
    ASSERT_FALSE(go->components().empty());
    EXPECT_EQ(go->components()[0], go->transform());
    EXPECT_EQ(go->transform()->gameObject(), go);
    EXPECT_EQ(go->tag(), "Untagged");

    GameObject* child = GameObject::Create("child", go->transform());
    EXPECT_EQ(child->transform()->parent(), go->transform());
    EXPECT_EQ(child->scene(), go->scene());
    // The child belongs to the same scene but is not one of its roots.
    EXPECT_EQ(go->scene()->rootCount(), 1);
}

TEST(GameObject, DeactivatingAnAncestorDisablesTheWholeSubTreeAndReactivationRunsNoSecondAwakeOrStart)
{
    CallLog log;
    World world;
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    GameObject* grandchild = GameObject::Create("grandchild", child->transform());
    root->AddComponent<Recorder>(&log, "root");
    child->AddComponent<Recorder>(&log, "child");
    grandchild->AddComponent<Recorder>(&log, "grandchild");
    world.Step(DT);

    log.clear();
    root->SetActive(false);
    // A parent is handled before its children, both here and when they come back.
    EXPECT_EQ(log, (CallLog{"root.OnDisable", "child.OnDisable", "grandchild.OnDisable"}));
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_TRUE(grandchild->activeSelf());
    EXPECT_FALSE(grandchild->GetComponent<Recorder>()->isActiveAndEnabled());
    world.Step(DT);
    // Still the three OnDisable entries: the frame added no update for any of the three objects.
    EXPECT_EQ(log.size(), 3u);

    log.clear();
    root->SetActive(true);
    EXPECT_EQ(log, (CallLog{"root.OnEnable", "child.OnEnable", "grandchild.OnEnable"}));
    log.clear();
    world.Step(DT);
    EXPECT_EQ(Count(log, "grandchild.Update"), 1u);
    // Both counts are summed, so one expectation covers Awake and Start.
    EXPECT_EQ(Count(log, "grandchild.Awake") + Count(log, "grandchild.Start"), 0u);
}

TEST(GameObject, ChildSwitchedOffItselfStaysOffWhenItsParentComesBack)
{
    CallLog log;
    World world;
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    child->AddComponent<Recorder>(&log, "child");
    child->SetActive(false);
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(child->activeInHierarchy());
    // The parent going off and on adds no entry, because the child was already off by itself.
    EXPECT_EQ(log, (CallLog{"child.Awake", "child.OnEnable", "child.OnDisable"}));

    child->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(log.back(), "child.OnEnable");
}

TEST(GameObject, ObjectCreatedUnderAnInactiveParentAwakesWhenTheParentActivates)
{
    CallLog log;
    World world;
    GameObject* root = GameObject::Create("root");
    root->SetActive(false);
    GameObject* child = GameObject::Create("child", root->transform());
    child->AddComponent<Recorder>(&log, "child");
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    // The child is switched on itself, but Awake waits until the whole chain above it is active.
    EXPECT_TRUE(log.empty());

    root->SetActive(true);
    EXPECT_EQ(log, (CallLog{"child.Awake", "child.OnEnable"}));
}

TEST(GameObject, GetComponentFindsTheFirstMatchAndSearchesChildrenAndParents)
{
    World world;
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    Marker* first = root->AddComponent<Marker>();
    Marker* second = root->AddComponent<Marker>();
    Marker* inChild = child->AddComponent<Marker>();

    EXPECT_EQ(root->GetComponent<Marker>(), first);
    std::vector<Marker*> all;
    root->GetComponents(all);
    EXPECT_EQ(all, (std::vector<Marker*>{first, second}));
    // The search begins at the object itself, so the child's own Transform is found before the
    // root's.
    EXPECT_EQ(child->GetComponentInParent<Transform>(), child->transform());
    EXPECT_EQ(child->transform()->GetComponentInParent<Marker>(), inChild);

    all.clear();
    root->GetComponentsInChildren(all);
    // The object's own components come first, in the order they were added, then those of its
    // children.
    EXPECT_EQ(all, (std::vector<Marker*>{first, second, inChild}));

    child->SetActive(false);
    all.clear();
    root->GetComponentsInChildren(all);
    EXPECT_EQ(all.size(), 2u);
    all.clear();
    // The second argument includes inactive objects, which brings the child's Marker back.
    root->GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 3u);
    // The search upwards passes over the child's own Marker, since the child is inactive, and
    // finds the first one on the root.
    EXPECT_EQ(child->GetComponentInParent<Marker>(), first);
}

TEST(GameObject, FindLooksAtActiveObjectsOfLoadedScenesByNameOrTag)
{
    World world;
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("target", root->transform());
    GameObject* hidden = GameObject::Create("hidden");
    child->SetTag("Enemy");
    hidden->SetTag("Enemy");
    hidden->SetActive(false);

    // The target sits below a root, so the search goes down the hierarchy and not just through the
    // roots.
    EXPECT_EQ(GameObject::Find("target"), child);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("missing"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), child);
    std::vector<GameObject*> enemies;
    GameObject::FindGameObjectsWithTag("Enemy", enemies);
    // hidden has the same tag but is inactive, so the list holds the child alone.
    EXPECT_EQ(enemies, (std::vector<GameObject*>{child}));
    EXPECT_TRUE(child->CompareTag("Enemy"));
}

TEST(GameObject, LayerOutsideZeroToThirtyOneIsRefusedWithAnError)
{
    World world;
    LogCapture capture;
    GameObject* go = GameObject::Create("go");
    go->SetLayer(31);
    EXPECT_EQ(go->layer(), 31);
    go->SetLayer(32);
    go->SetLayer(-1);
    // Both refused values leave the last valid layer in place; they are neither clamped nor
    // wrapped.
    EXPECT_EQ(go->layer(), 31);
    EXPECT_EQ(capture.Count("layer"), 2u);
}

namespace {

// Copies the names out, so a test can compare the order of the roots without holding pointers to
// objects it is about to destroy.
std::vector<std::string> RootNames(const engine::Scene* scene)
{
    std::vector<std::string> names;
    for (const engine::GameObject* root : scene->GetRootGameObjects())
        names.push_back(root->name());
    return names;
}

// Roots leave oldest first in an unload; whatever order they leave in, the scene lists the rest
// in order, and a new root goes where it is put.
TEST(GameObject, RootsRemovedFromTheFrontOrTheMiddleLeaveTheOthersInOrder)
{
    engine::World world;
    std::vector<engine::GameObject*> roots;
    // The vector keeps its five entries to the end, so the indices stay fixed: 0 is a, 4 is e. An
    // entry must not be used once its object is destroyed.
    for (const char* name : {"a", "b", "c", "d", "e"})
        roots.push_back(engine::GameObject::Create(name));
    engine::Scene* scene = roots[0]->scene();
    // DestroyImmediate acts at once, so the scene can be checked without stepping the World.
    engine::Object::DestroyImmediate(roots[0]);
    engine::Object::DestroyImmediate(roots[1]);
    EXPECT_EQ(scene->rootCount(), 3);
    // d moves under c and so stops being a root, which takes an entry out between c and e.
    roots[3]->transform()->SetParent(roots[2]->transform());
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"c", "e"}));
    // d goes with its parent c and does not turn back into a root, so only e is left before f is
    // added.
    engine::Object::DestroyImmediate(roots[2]);
    engine::GameObject::Create("f");
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"e", "f"}));
    // Removes the root at the front again, this time with one in the list that was added after the
    // earlier removals.
    engine::Object::DestroyImmediate(roots[4]);
    EXPECT_EQ(scene->rootCount(), 1);
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"f"}));
}

} // namespace
