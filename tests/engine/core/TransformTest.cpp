/*
 * Checks how a Transform turns local position, rotation and scale into a world pose through its
 * parents, and how parenting, sibling order, path lookup and change marks behave.
 * GameObject::Create is given no world, so each test opens a World first and builds its objects
 * inside it. Most tests set one side of a pose, local or world, and read the other back within a
 * tolerance. A parameterized suite puts one small tree through different steps between two moves
 * of its root, and the last test counts what a component hears about its own object.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/LifecycleRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/WorldLifecycle.h"
#include "engine/math/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;
using coretest::CallLog;
using coretest::Recorder;

namespace {

// Names come in the order children() gives them, so one comparison checks both which children
// there are and how they are sorted. It looks one level down only.
std::vector<std::string> ChildNames(const Transform* t)
{
    std::vector<std::string> names;
    for (const Transform* child : t->children())
        names.push_back(child->gameObject()->name());
    return names;
}

// Same idea for a scene: objects without a parent are ordered among the scene's roots, and this
// makes that order comparable.
std::vector<std::string> RootNames(const Scene* scene)
{
    std::vector<std::string> names;
    for (const GameObject* root : scene->GetRootGameObjects())
        names.push_back(root->name());
    return names;
}

// A at (0, 0, 10), turned 90° about y, scale 2; B under A at local (1, 0, 0), rolled 90° about z,
// scale 3; C under B at local (1, 0, 0).
struct Nested
{
    // A World must exist before this runs. Each parent is created before its child because Create
    // takes the parent's transform. The scales are uniform on purpose of exactness: an uneven
    // scale above a rotated child would shear it, and no single scale vector could describe the
    // result.
    Nested()
    {
        a = GameObject::Create("A")->transform();
        b = GameObject::Create("B", a)->transform();
        c = GameObject::Create("C", b)->transform();
        a->SetLocalPosition(Vector3(0.0f, 0.0f, 10.0f));
        a->SetLocalRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        a->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
        b->SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
        b->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
        b->SetLocalScale(Vector3(3.0f, 3.0f, 3.0f));
        // C keeps its default rotation and scale, so its world rotation is A's times B's and its
        // world scale is 2 · 3 = 6.
        c->SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
    }
    // The objects belong to the World, not to this struct, so the three pointers hold only while
    // that World lives.
    Transform* a = nullptr;
    Transform* b = nullptr;
    Transform* c = nullptr;
};

} // namespace

TEST(Transform, WorldPoseComposesNestedRotatedAndScaledParents)
{
    World world;
    // const fixes the pointers, not the objects behind them, so the test can still move n.a
    // further down.
    const Nested n;
    // Yaw 90 maps (x, y, z) to (z, y, -x); roll 90 maps (x, y, z) to (-y, x, z).
    // C in A's space: roll(1, 0, 0) · 3 + (1, 0, 0) = (1, 3, 0); in the world: yaw(1, 3, 0) · 2 + (0, 0, 10)
    // = (0, 3, -1) · 2 + (0, 0, 10) = (0, 6, 8).
    EXPECT_TRUE(Near(Vector3(0.0f, 6.0f, 8.0f), n.c->position()));
    // The parent's rotation stands on the left, so the roll is applied first and the yaw second.
    // Swapping the factors gives a different rotation.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f) * Quaternion::Euler(0.0f, 0.0f, 90.0f),
                             n.c->rotation()));
    // right: yaw(roll(1, 0, 0)) = yaw(0, 1, 0) = (0, 1, 0); up: yaw(roll(0, 1, 0)) = yaw(-1, 0, 0) = (0, 0,
    // 1); forward: yaw(0, 0, 1) = (1, 0, 0).
    EXPECT_TRUE(Near(Vector3(0.0f, 1.0f, 0.0f), n.c->right()));
    EXPECT_TRUE(Near(Vector3(0.0f, 0.0f, 1.0f), n.c->up()));
    EXPECT_TRUE(Near(Vector3(1.0f, 0.0f, 0.0f), n.c->forward()));
    // Scales multiply down the chain: 2 · 3 · 1 on each axis.
    EXPECT_TRUE(Near(Vector3(6.0f, 6.0f, 6.0f), n.c->lossyScale()));
    // One unit forward in C is six world units along C's forward.
    EXPECT_TRUE(Near(Vector3(6.0f, 6.0f, 8.0f), n.c->TransformPoint(Vector3(0.0f, 0.0f, 1.0f))));
    // A direction takes the rotation alone: yaw(roll(0, 0, 1)) = (1, 0, 0), still of length 1.
    EXPECT_TRUE(Near(Vector3(1.0f, 0.0f, 0.0f), n.c->TransformDirection(Vector3(0.0f, 0.0f, 1.0f))));
    // A vector takes rotation and scale but no position, so the same input comes out six long.
    EXPECT_TRUE(Near(Vector3(6.0f, 0.0f, 0.0f), n.c->TransformVector(Vector3(0.0f, 0.0f, 1.0f))));

    // Moving the top of the chain moves the leaf.
    n.a->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    // C was at z = 8 with A at z = 10, so taking A to the origin takes 10 off: 8 - 10 = -2. C's
    // pose was read before the move, so a world pose kept from that read would fail here.
    EXPECT_TRUE(Near(Vector3(0.0f, 6.0f, -2.0f), n.c->position()));
}

TEST(Transform, InverseTransformUndoesTransform)
{
    World world;
    const Nested n;
    // The zero point shows the offset alone. The others have mixed signs and unequal axes, so a
    // swapped or flipped axis can't go unnoticed.
    const Vector3 points[] = {Vector3::zero(), Vector3(1.0f, -2.0f, 3.0f), Vector3(-40.0f, 0.5f, 7.0f)};
    for (const Vector3& p : points)
    {
        // C scales by 6, so -40 passes through 240 on the way, where neighbouring floats are about
        // 0.000015 apart. The tolerance of 0.0001 leaves room for that rounding in both
        // directions.
        EXPECT_TRUE(Near(p, n.c->InverseTransformPoint(n.c->TransformPoint(p)), 1e-4f));
        EXPECT_TRUE(Near(p, n.c->TransformPoint(n.c->InverseTransformPoint(p)), 1e-4f));
        // Directions and vectors have inverses of their own: the first must undo only the
        // rotation, the second the scale as well. Using the point version for either would let the
        // position leak in.
        EXPECT_TRUE(Near(p, n.c->InverseTransformDirection(n.c->TransformDirection(p)), 1e-4f));
        EXPECT_TRUE(Near(p, n.c->InverseTransformVector(n.c->TransformVector(p)), 1e-4f));
    }
}

TEST(Transform, SettingTheWorldPoseUnderParentsLandsExactlyThere)
{
    World world;
    const Nested n;
    const Vector3 target(3.0f, -1.0f, 2.0f);
    const Quaternion turn = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    // C's parents are rotated, scaled and moved, so the setter has to undo all of that to find the
    // local pose that lands on the target.
    n.c->SetPositionAndRotation(target, turn);
    EXPECT_TRUE(Near(target, n.c->position(), 1e-4f));
    EXPECT_TRUE(SameRotation(turn, n.c->rotation()));
    // World zero is local (0, -4/3, 0) for C: B takes that to (4/3, 0, 0) · 3 + (1, 0, 0) = (5, 0,
    // 0), and A takes (5, 0, 0) to (0, 0, -5) · 2 + (0, 0, 10) = (0, 0, 0).
    n.c->SetPosition(Vector3::zero());
    n.c->SetRotation(Quaternion::identity());
    // Read after SetRotation as well as SetPosition, so this also shows that turning C in place
    // leaves its position alone.
    EXPECT_TRUE(Near(Vector3::zero(), n.c->position(), 1e-4f));
    EXPECT_TRUE(SameRotation(Quaternion::identity(), n.c->rotation()));
}

TEST(Transform, SetParentKeepingTheWorldPoseRecomputesTheLocalOne)
{
    World world;
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
    parent->SetLocalRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    parent->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    Transform* child = GameObject::Create("child")->transform();
    child->SetLocalPosition(Vector3(5.0f, 0.0f, 0.0f));
    child->SetLocalRotation(Quaternion::Euler(30.0f, 0.0f, 0.0f));

    // Until now the child has no parent, so the local values set above are also its world pose.
    // That pose has to survive the call.
    child->SetParent(parent, true);
    EXPECT_TRUE(Near(Vector3(5.0f, 0.0f, 0.0f), child->position(), 1e-5f));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(30.0f, 0.0f, 0.0f), child->rotation()));
    EXPECT_TRUE(Near(Vector3::one(), child->lossyScale()));
    // world = (1, 2, 3) + 2 · yaw90(local) with yaw90(x, y, z) = (z, y, -x): (5, 0, 0) needs yaw90(local) =
    // (2, -1, -1.5), so local = (1.5, -1, 2); the scale halves.
    EXPECT_TRUE(Near(Vector3(1.5f, -1.0f, 2.0f), child->localPosition(), 1e-5f));
    EXPECT_TRUE(Near(Vector3(0.5f, 0.5f, 0.5f), child->localScale()));

    // Leaving the parent runs the conversion the other way: the scale 0.5 · 2 is 1 again, and the
    // local pose is once more the world pose.
    child->SetParent(nullptr, true);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(Near(Vector3(5.0f, 0.0f, 0.0f), child->localPosition(), 1e-5f));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(30.0f, 0.0f, 0.0f), child->localRotation()));
    EXPECT_TRUE(Near(Vector3::one(), child->localScale()));
}

TEST(Transform, SetParentKeepingTheLocalValuesMovesTheObjectWithItsParent)
{
    World world;
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
    parent->SetLocalRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    parent->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    Transform* child = GameObject::Create("child")->transform();
    child->SetLocalPosition(Vector3(5.0f, 0.0f, 0.0f));

    // With false the local values stay as they are and are read relative to the new parent, so it
    // is the world pose that changes.
    child->SetParent(parent, false);
    EXPECT_TRUE(Near(Vector3(5.0f, 0.0f, 0.0f), child->localPosition()));
    EXPECT_TRUE(Near(Vector3::one(), child->localScale()));
    // (1, 2, 3) + 2 · yaw90(5, 0, 0) = (1, 2, 3) + 2 · (0, 0, -5).
    EXPECT_TRUE(Near(Vector3(1.0f, 2.0f, -7.0f), child->position(), 1e-5f));
    // The child's own rotation was never set, so its world rotation is just the parent's.
    EXPECT_TRUE(SameRotation(parent->rotation(), child->rotation()));
}

TEST(Transform, LookAtTurnsForwardToThePointAndAZeroDirectionLeavesTheRotation)
{
    World world;
    Transform* t = GameObject::Create("t")->transform();
    // t stands away from the origin, so a LookAt that took the point itself for the direction
    // would fail.
    t->SetPosition(Vector3(1.0f, 0.0f, 1.0f));
    struct Case
    {
        Vector3 point;
        Vector3 forward;
    };
    // Each forward is the point minus t's (1, 0, 1), brought to length 1. For (-2, 0, -2) that is
    // (-3, 0, -3) / 4.243 = (-0.707, 0, -0.707); for (1, 3, 4) it is (0, 3, 3) / 4.243.
    const Case cases[] = {
        {Vector3(1.0f, 0.0f, 5.0f), Vector3(0.0f, 0.0f, 1.0f)},
        {Vector3(4.0f, 0.0f, 1.0f), Vector3(1.0f, 0.0f, 0.0f)},
        {Vector3(-2.0f, 0.0f, -2.0f), Vector3(-0.70710678f, 0.0f, -0.70710678f)},
        {Vector3(1.0f, 3.0f, 4.0f), Vector3(0.0f, 0.70710678f, 0.70710678f)},
    };
    for (const Case& c : cases)
    {
        t->LookAt(c.point);
        EXPECT_TRUE(Near(c.forward, t->forward())) << c.point.x << " " << c.point.y << " " << c.point.z;
        // The world up stays in the plane of forward and up: right is horizontal.
        EXPECT_NEAR(t->right().y, 0.0f, 1e-5f);
    }

    // The last case left t pitched upwards, so a reset to identity would show. Looking at its own
    // position gives a direction of length zero, which has no heading to turn to.
    const Quaternion before = t->rotation();
    t->LookAt(t->position());
    EXPECT_TRUE(SameRotation(before, t->rotation()));

    Transform* target = GameObject::Create("target")->transform();
    target->SetPosition(Vector3(1.0f, 0.0f, -9.0f));
    // Given a transform, LookAt aims at its world position: (1, 0, -9) - (1, 0, 1) = (0, 0, -10),
    // straight back.
    t->LookAt(*target);
    EXPECT_TRUE(Near(Vector3(0.0f, 0.0f, -1.0f), t->forward()));
}

TEST(Transform, EulerAnglesReadBackInZeroTo360)
{
    World world;
    Transform* t = GameObject::Create("t")->transform();
    struct Case
    {
        Vector3 set;
        Vector3 read;
    };
    // Angles outside the range come back shifted by whole turns: -90 + 360 = 270 and 450 - 360 =
    // 90. At a pitch of -90 turns about y and z have the same axis, so many splits describe one
    // rotation; the expected one has both at 0.
    const Case cases[] = {
        {Vector3(10.0f, 20.0f, 30.0f), Vector3(10.0f, 20.0f, 30.0f)},
        {Vector3(-90.0f, 0.0f, 0.0f), Vector3(270.0f, 0.0f, 0.0f)},
        {Vector3(0.0f, -90.0f, 0.0f), Vector3(0.0f, 270.0f, 0.0f)},
        {Vector3(0.0f, 450.0f, 0.0f), Vector3(0.0f, 90.0f, 0.0f)},
        {Vector3(0.0f, 0.0f, -30.0f), Vector3(0.0f, 0.0f, 330.0f)},
    };
    for (const Case& c : cases)
    {
        t->SetLocalEulerAngles(c.set);
        const Vector3 read = t->localEulerAngles();
        // The tolerance is a hundredth of a degree because near a pitch of 90 a tiny error in the
        // quaternion grows into a much larger one in the angle.
        EXPECT_TRUE(SameAngles(c.read, read, 1e-2f));
        for (int i = 0; i < 3; ++i)
        {
            // The range is half open. Adding 360 to a tiny negative angle such as -0.000001 rounds
            // to exactly 360 in float, and the upper check rejects that.
            EXPECT_GE(read[i], 0.0f);
            EXPECT_LT(read[i], 360.0f);
        }
    }

    // t has no parent, so its world angles and its local angles are the same here.
    t->SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    EXPECT_TRUE(Near(Vector3(1.0f, 0.0f, 0.0f), t->forward()));
    // z first, then x: the roll turns right to up, the pitch then tips up to forward. The other order
    // would leave right where it is.
    t->SetEulerAngles(Vector3(90.0f, 0.0f, 90.0f));
    EXPECT_TRUE(Near(Vector3(0.0f, 0.0f, 1.0f), t->right()));
}

TEST(Transform, SiblingIndexOrdersChildrenAndRoots)
{
    World world;
    Transform* parent = GameObject::Create("parent")->transform();
    Transform* a = GameObject::Create("a", parent)->transform();
    GameObject::Create("b", parent);
    Transform* c = GameObject::Create("c", parent)->transform();
    EXPECT_EQ(c->GetSiblingIndex(), 2);

    // The index is the place c has after the move; a and b each shift back by one to make room.
    c->SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"c", "a", "b"}));
    a->SetAsLastSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"c", "b", "a"}));
    // An index out of range is clamped, not refused: -5 becomes 0, and 99 further down becomes the
    // last place, 2.
    a->SetSiblingIndex(-5);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"a", "c", "b"}));
    a->SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    EXPECT_EQ(parent->GetChild(0), c);

    Scene* scene = parent->gameObject()->scene();
    Transform* other = GameObject::Create("other")->transform();
    // An object without a parent counts among the scene's roots. "parent" is root 0 and "other"
    // root 1; a, b and c are not roots and don't count.
    EXPECT_EQ(other->GetSiblingIndex(), 1);
    other->SetAsFirstSibling();
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"other", "parent"}));
    EXPECT_EQ(parent->GetSiblingIndex(), 1);
}

TEST(Transform, FindFollowsAPathOfChildNames)
{
    World world;
    Transform* root = GameObject::Create("root")->transform();
    Transform* a = GameObject::Create("a", root)->transform();
    Transform* b = GameObject::Create("b", a)->transform();
    // A second "b", this time directly under root, tells a search of direct children apart from
    // one that goes through the whole subtree.
    GameObject::Create("b", root);
    EXPECT_EQ(root->Find("a"), a);
    EXPECT_EQ(root->Find("a/b"), b);
    EXPECT_EQ(a->Find("b"), b);
    // A single name must give root's own child, although a/b has the same name and was created
    // earlier.
    EXPECT_EQ(root->Find("b")->parent(), root);
    EXPECT_EQ(root->Find("x"), nullptr);
    EXPECT_EQ(root->Find("a/x"), nullptr);
    // "a/b" exists but has no child "c". A path that matches only in part gives null, not the last
    // object it reached.
    EXPECT_EQ(root->Find("a/b/c"), nullptr);
    EXPECT_EQ(root->Find(""), nullptr);
}

TEST(Transform, ParentingUnderAnotherScenesObjectMovesTheChildToThatScene)
{
    World world;
    SceneManager& scenes = world.sceneManager();
    // GameObject::Create puts new objects into the active scene, so mover starts out as a root
    // here.
    Scene* home = scenes.GetActiveScene();
    Scene* away = scenes.CreateScene("away");
    GameObject* mover = GameObject::Create("mover");
    GameObject::Create("passenger", mover->transform());
    // CreateDormant lets the caller name the scene, which puts the host into one that isn't
    // active. It has to be brought alive in a separate step.
    GameObject* host = GameObject::CreateDormant("host", away, nullptr);
    WorldLifecycle::BringAlive(world, host);
    ASSERT_EQ(host->scene(), away);

    mover->transform()->SetParent(host->transform());
    EXPECT_EQ(mover->scene(), away);
    // The passenger was never parented again itself; the scene changes for the whole subtree under
    // the moved object.
    EXPECT_EQ(mover->transform()->Find("passenger")->gameObject()->scene(), away);
    // Home has lost its only root. Away still counts one, because mover is now a child of host and
    // not a root.
    EXPECT_EQ(home->rootCount(), 0);
    EXPECT_EQ(away->rootCount(), 1);

    // Losing its parent doesn't send mover home: it becomes the last root of the scene it is in.
    mover->transform()->SetParent(nullptr);
    EXPECT_EQ(mover->scene(), away);
    EXPECT_EQ(RootNames(away), (std::vector<std::string>{"host", "mover"}));
    EXPECT_EQ(home->rootCount(), 0);
}

TEST(Transform, CyclesAreRefusedWithAnError)
{
    World world;
    // The capture has to exist before the refused calls, or their errors would not be counted.
    LogCapture capture;
    Transform* root = GameObject::Create("root")->transform();
    Transform* child = GameObject::Create("child", root)->transform();
    Transform* grandchild = GameObject::Create("grandchild", child)->transform();
    // Accepting this call or the next would close a loop in the parent chain, and a walk along
    // parent() would never reach null.
    root->SetParent(grandchild);
    root->SetParent(root);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(grandchild->parent(), child);
    // One error for each refused call: the longer cycle and the object placed under itself.
    EXPECT_EQ(capture.Count("under itself"), 2u);
    EXPECT_TRUE(grandchild->IsChildOf(root));
    EXPECT_FALSE(root->IsChildOf(grandchild));
    EXPECT_EQ(grandchild->root(), root);
}

TEST(Transform, ParentingUnderAnInactiveObjectDeactivatesTheChild)
{
    // Declared before the World and so destroyed after it: the recorder still writes to the log
    // while the World is torn down.
    CallLog log;
    World world;
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* child = GameObject::Create("child");
    child->AddComponent<Recorder>(&log, "child");
    child->transform()->SetParent(off->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    child->transform()->SetParent(nullptr);
    // The child's own active flag was never switched off, only its parent's, so it comes back on
    // by itself once it leaves.
    EXPECT_TRUE(child->activeInHierarchy());
    // The first two entries come from adding the component, the third from the inactive parent,
    // the last from leaving it. Awake appears once: being enabled again doesn't repeat it.
    EXPECT_EQ(log, (CallLog{"child.Awake", "child.OnEnable", "child.OnDisable", "child.OnEnable"}));
}

TEST(Transform, DetachChildrenKeepsTheirWorldPose)
{
    World world;
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetPosition(Vector3(0.0f, 5.0f, 0.0f));
    Transform* child = GameObject::Create("child", parent)->transform();
    child->SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
    // The child's world position is (0, 5, 0) + (1, 0, 0). Once detached it must hold all of that
    // itself, or it would drop to (1, 0, 0).
    parent->DetachChildren();
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(Near(Vector3(1.0f, 5.0f, 0.0f), child->position()));
    EXPECT_EQ(child->gameObject()->scene(), parent->gameObject()->scene());
}

TEST(Transform, TranslateAndRotateInSelfAndWorldSpace)
{
    World world;
    Transform* t = GameObject::Create("t")->transform();
    t->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // Without a space argument the offset is in the object's own axes: after the yaw, two units
    // along its forward are two along world x. The call with WORLD adds (0, 0, 2) as it stands.
    t->Translate(Vector3(0.0f, 0.0f, 2.0f));
    EXPECT_TRUE(Near(Vector3(2.0f, 0.0f, 0.0f), t->position()));
    t->Translate(Vector3(0.0f, 0.0f, 2.0f), Space::WORLD);
    EXPECT_TRUE(Near(Vector3(2.0f, 0.0f, 2.0f), t->position()));

    // Self: pitch about the turned x axis, which is world -z after the yaw; forward (1, 0, 0) tips down.
    t->Rotate(Vector3(90.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Near(Vector3(0.0f, -1.0f, 0.0f), t->forward()));
    // World: yaw 90 about world y leaves a straight-down forward as it is; right (0, 0, -1) goes to (-1, 0,
    // 0).
    t->Rotate(Vector3::up(), 90.0f, Space::WORLD);
    EXPECT_TRUE(Near(Vector3(0.0f, -1.0f, 0.0f), t->forward()));
    EXPECT_TRUE(Near(Vector3(-1.0f, 0.0f, 0.0f), t->right()));
}

// A moving parent marks its subtree, but skips parts an earlier move left marked. Whatever a
// mirror (physics) or a reader did to a part in between, the next move marks all of it again.
struct MarkCase
{
    // Becomes part of the test's name through the lambda at the end of the list, so it must be
    // unique there and hold only letters, digits and underscores.
    const char* name;
    // Runs between two moves of the root of a → b → c, all at local (1, 0, 0); may add objects.
    std::function<void(Transform* a, Transform* b, Transform* c)> between;
};

class TransformMarks : public testing::TestWithParam<MarkCase>
{
};

TEST_P(TransformMarks, AMovedParentMarksEveryDescendantChanged)
{
    World world;
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b", a)->transform();
    Transform* c = GameObject::Create("c", b)->transform();
    for (Transform* t : {a, b, c})
        t->SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
    // This first move leaves the tree marked. The case then clears, reads or rearranges parts of
    // it, and the second move has to cope with the mixture.
    a->SetPosition(Vector3(0.0f, 5.0f, 0.0f));
    GetParam().between(a, b, c);

    a->SetPosition(Vector3(0.0f, 10.0f, 0.0f));
    // The list grows while it is walked, level by level, so it also takes in objects the case has
    // added. An index is used because inserting may reallocate and invalidate iterators.
    std::vector<Transform*> tree{a};
    for (size_t i = 0; i < tree.size(); ++i)
        tree.insert(tree.end(), tree[i]->children().begin(), tree[i]->children().end());
    for (Transform* t : tree)
    {
        EXPECT_TRUE(t->hasChanged()) << t->gameObject()->name();
        // Each level adds its local (1, 0, 0) to the root's (0, 10, 0).
        Vector3 expected(0.0f, 10.0f, 0.0f);
        // Adding is enough because nothing here is rotated or scaled. The walk stops at the root,
        // whose position is already in the sum: b gets (1, 10, 0), c gets (2, 10, 0).
        for (const Transform* up = t; up->parent() != nullptr; up = up->parent())
            expected += up->localPosition();
        EXPECT_TRUE(Near(expected, t->position())) << t->gameObject()->name();
    }
}

// The hard cases have a marked object above a cleared one. In DeepestCleared a and b stay marked
// and c doesn't, so a move that simply stopped at the marked b would leave c unmarked.
INSTANTIATE_TEST_SUITE_P(
    Transform, TransformMarks,
    testing::Values(
        MarkCase{"DeepestCleared", [](Transform*, Transform*, Transform* c) { c->ClearChanged(); }},
        MarkCase{"MiddleCleared", [](Transform*, Transform* b, Transform*) { b->ClearChanged(); }},
        MarkCase{"AllCleared",
                 [](Transform* a, Transform* b, Transform* c) {
                     for (Transform* t : {a, b, c})
                         t->ClearChanged();
                 }},
        MarkCase{"DeepestRead", [](Transform*, Transform*, Transform* c) { (void)c->localToWorldMatrix(); }},
        MarkCase{"MiddleReadDeepestCleared",
                 [](Transform*, Transform* b, Transform* c) {
                     (void)b->position();
                     c->ClearChanged();
                 }},
        MarkCase{"NewChildBelow", [](Transform*, Transform*, Transform* c) { GameObject::Create("d", c); }},
        MarkCase{"ClearedObjectParentedBelow",
                 [](Transform*, Transform* b, Transform*) {
                     Transform* d = GameObject::Create("d")->transform();
                     d->SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
                     d->SetParent(b, false);
                     // Clearing comes last, so a mark set by the parenting can't stand in for the
                     // one the next move has to make.
                     d->ClearChanged();
                 }},
        MarkCase{"ClearedSubtreeParentedBelow",
                 [](Transform*, Transform*, Transform* c) {
                     Transform* d = GameObject::Create("d")->transform();
                     Transform* e = GameObject::Create("e", d)->transform();
                     e->SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
                     d->SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
                     // Only e is cleared, and before the parenting. d was moved just above and
                     // keeps its mark, so a marked object joins the tree with a cleared one
                     // beneath it.
                     e->ClearChanged();
                     d->SetParent(c, false);
                 }},
        MarkCase{"MovedOutClearedAndBack",
                 [](Transform*, Transform* b, Transform* c) {
                     c->SetParent(nullptr, false);
                     c->ClearChanged();
                     c->SetParent(b, false);
                     // Cleared a second time, so a mark from coming back doesn't count. Nothing
                     // here clears b, which stays marked over c.
                     c->ClearChanged();
                 }}),
    [](const testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

namespace {

// Counts what it hears of its object once it watches it.
class Watcher : public Component
{
public:
    // Passes the switch on to the component's own WatchObject, so the test can turn watching on
    // and off from outside.
    void Watch(bool watch) { WatchObject(watch); }
    void OnObjectChanged() override { ++changes; }
    int changes = 0;
};

} // namespace

TEST(Transform, AWatchingComponentHearsItsObjectsPoseLayerAndComponents)
{
    World world;
    Transform* parent = GameObject::Create("parent")->transform();
    GameObject* go = GameObject::Create("go", parent);
    auto* watcher = go->AddComponent<Watcher>();
    go->transform()->SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(watcher->changes, 0);

    watcher->Watch(true);
    // The object is still marked from the move before, yet its own move is heard again.
    go->transform()->SetPosition(Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(watcher->changes, 1);
    // An ancestor's move, even while the object is still marked from its own.
    parent->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    // The count stays at 1: go is still marked, and a parent's move skips what is marked already.
    // Once the mark is cleared, the parent's next move is heard.
    EXPECT_EQ(watcher->changes, 1);
    go->transform()->ClearChanged();
    parent->SetPosition(Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(watcher->changes, 2);
    go->SetLayer(5);
    go->SetLayer(5);
    // Two calls but one notification: setting the layer it already has changes nothing.
    EXPECT_EQ(watcher->changes, 3);
    auto* other = go->AddComponent<Watcher>();
    // Adding a component to the object counts as a change, and so does removing one below. The new
    // watcher was never told to watch, so it plays no part.
    EXPECT_EQ(watcher->changes, 4);
    Object::DestroyImmediate(other);
    EXPECT_EQ(watcher->changes, 5);

    watcher->Watch(false);
    // Clearing the mark first rules it out as the reason for the silence that follows.
    go->transform()->ClearChanged();
    go->transform()->SetPosition(Vector3::zero());
    go->SetLayer(6);
    EXPECT_EQ(watcher->changes, 5);
}
