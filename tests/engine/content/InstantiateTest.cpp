/*
 * Checks what a copy made by Instantiate contains and when it comes alive. The fixture loads one
 * scene, runs a frame so that the originals have started, and empties the call log, so later
 * entries belong to the test's own actions. Two tests compare fields and references of copy and
 * original; the other two read the log to pin down the order of Awake, OnEnable and Start, for a
 * copy made in the middle of a frame and for one made from a prefab template.
 */
#include "engine/content/Instantiate.h"

#include "engine/content/ContentFixture.h"
#include "engine/content/Resources.h"
#include "engine/core/LifecycleRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace contenttest {
namespace {

using coretest::CallLog;
using coretest::Only;
using engine::GameObject;
using engine::Vector3;

// Runs a hook from its Update, so a test can copy from inside a frame.
class Driver : public engine::Behaviour
{
public:
    // Used up by the next Update, so one assignment gives one call.
    std::function<void()> m_onUpdate;
    void Update() override
    {
        if (m_onUpdate)
        {
            // Moved out and cleared before the call, so the hook runs once and may set a new one
            // while running. The explicit null is needed because a moved-from std::function has an
            // unspecified value.
            std::function<void()> once = std::move(m_onUpdate);
            m_onUpdate = nullptr;
            once();
        }
    }
};

class InstantiateTest : public ContentTest
{
protected:
    void SetUp() override
    {
        m_scene = Load("Copying");
        ASSERT_NE(m_scene, nullptr);
        m_target = Root(m_scene, "Target");
        m_unit = Root(m_scene, "Unit");
        m_world.Step(DT); // the originals start
        Calls().clear();
    }

    engine::Scene* m_scene = nullptr;
    GameObject* m_target = nullptr;
    GameObject* m_unit = nullptr;
};

TEST_F(InstantiateTest, ReferencesIntoTheCopyAreRemappedAndOutsideOnesKept)
{
    GameObject* copy = engine::Instantiate(m_unit);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, m_unit);
    // Looked up below the copy, so the comparisons that follow cannot be met by the original's
    // turret.
    GameObject* turret = copy->transform()->Find("Turret")->gameObject();
    const Links* links = copy->GetComponent<Links>();
    const Links* original = m_unit->GetComponent<Links>();

    EXPECT_EQ(links->m_object.Get(), turret);
    EXPECT_EQ(links->m_transform.Get(), copy->transform());
    EXPECT_EQ(links->m_probe.Get(), turret->GetComponent<Probe>());
    EXPECT_EQ(links->m_outside.Get(), m_target);
    ASSERT_EQ(links->m_list.size(), 3u);
    EXPECT_EQ(links->m_list[0].Get(), turret);
    EXPECT_EQ(links->m_list[1].Get(), m_target);
    // A reference to the copied root itself is remapped as well, not just references to its
    // children.
    EXPECT_EQ(links->m_list[2].Get(), copy);
    ASSERT_EQ(links->m_route.m_points.size(), 2u);
    EXPECT_EQ(links->m_route.m_points[0].m_marker.Get(), turret);
    EXPECT_EQ(links->m_route.m_points[1].m_marker.Get(), m_target);
    // Assets are shared, not copied.
    EXPECT_EQ(links->m_tuning, original->m_tuning);

    // The original still points at its own objects.
    EXPECT_EQ(original->m_object.Get(), m_unit->transform()->Find("Turret")->gameObject());
    // Remapping must write to the copy's lists only.
    EXPECT_EQ(original->m_list[2].Get(), m_unit);
}

TEST_F(InstantiateTest, CopiesNamesFieldsActiveFlagsAndPose)
{
    // Changed after loading, so a copy rebuilt from the file would show the old label and
    // position.
    m_unit->GetComponent<Probe>()->m_label = "changed";
    m_unit->transform()->SetLocalPosition(Vector3(4, 0, 0));
    GameObject* copy = engine::Instantiate(m_unit);

    EXPECT_EQ(copy->name(), "Unit(Clone)");
    EXPECT_EQ(copy->scene(), scenes().GetActiveScene());
    // Values as they are now, not as the file had them.
    EXPECT_EQ(copy->GetComponent<Probe>()->m_label, "changed");
    EXPECT_EQ(copy->transform()->position(), Vector3(4, 0, 0));
    GameObject* barrel = copy->transform()->Find("Turret/Barrel")->gameObject();
    EXPECT_EQ(barrel->name(), "Barrel");
    EXPECT_FALSE(barrel->activeSelf());
    // The copy is independent of its original.
    copy->GetComponent<Probe>()->m_label = "copy";
    EXPECT_EQ(m_unit->GetComponent<Probe>()->m_label, "changed");

    GameObject* placed =
        engine::Instantiate(m_unit, Vector3(0, 5, 0), engine::Quaternion::identity(), m_target->transform());
    // The position passed in is a world position: it holds under the new parent whatever that
    // parent's own place is.
    EXPECT_EQ(placed->transform()->parent(), m_target->transform());
    EXPECT_EQ(placed->transform()->position(), Vector3(0, 5, 0));
}

TEST_F(InstantiateTest, AwakeAndOnEnableRunInsideTheCallAndStartInTheNextFrame)
{
    GameObject* copy = nullptr;
    Driver* driver = m_target->AddComponent<Driver>();
    // Captures locals by reference, which works because the hook runs inside the Step below,
    // before they go out of scope.
    driver->m_onUpdate = [&] {
        Calls().push_back("Instantiate");
        copy = engine::Instantiate(m_unit);
        Calls().push_back("returned");
    };
    m_world.Step(DT);
    ASSERT_NE(copy, nullptr);
    // Every copied component (children too) wakes and enables before the call
    // returns; the inactive barrel waits for its activation; nothing of the
    // copy starts or updates in this frame.
    const CallLog frame = Calls();
    // Cuts off what ran earlier in the frame but keeps everything up to its end, so a Start or
    // Update of the copy after the call would appear as an extra entry.
    const auto from = std::find(frame.begin(), frame.end(), "Instantiate");
    EXPECT_EQ(CallLog(from, frame.end()), (CallLog{"Instantiate", "unit.Awake", "unit.OnEnable",
                                                   "turret.Awake", "turret.OnEnable", "returned"}));

    Calls().clear();
    m_world.Step(DT);
    // Guards the slice below, which would run past the end of a shorter log.
    ASSERT_GE(Calls().size(), 3u);
    EXPECT_EQ(CallLog(Calls().begin(), Calls().begin() + 3),
              (CallLog{"unit.Start", "turret.Start", "target.Update"}));
    // Only the copy's two active probes start: the originals did so in SetUp, and the barrel is
    // still inactive.
    EXPECT_EQ(Only(Calls(), "Start").size(), 2u);

    Calls().clear();
    // Activation wakes the barrel within this call, without waiting for a frame.
    copy->transform()->Find("Turret/Barrel")->gameObject()->SetActive(true);
    EXPECT_EQ(Calls(), (CallLog{"barrel.Awake", "barrel.OnEnable"}));
}

TEST_F(InstantiateTest, ATemplateStaysAsleepWhileItsCopyComesAlive)
{
    GameObject* prefab = engine::Resources::Load<GameObject>("Prefabs/Crate");
    ASSERT_NE(prefab, nullptr);
    EXPECT_TRUE(prefab->isDormant());
    EXPECT_EQ(prefab->scene(), nullptr);

    // Given a component, Instantiate copies the whole object and returns the matching component of
    // the copy.
    Probe* copy =
        engine::Instantiate(prefab->GetComponent<Probe>(), Vector3(0, 0, 7), engine::Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject()->name(), "Crate(Clone)");
    EXPECT_EQ(copy->gameObject()->scene(), m_world.sceneManager().GetActiveScene());
    EXPECT_EQ(copy->transform()->position(), Vector3(0, 0, 7));
    // The copy's links point into the copy, not into the template.
    EXPECT_EQ(copy->GetComponent<Links>()->m_object.Get(), copy->transform()->Find("Lid")->gameObject());
    // The exact list also shows that loading the template ran no callbacks, since nothing has
    // cleared the log since SetUp.
    EXPECT_EQ(Calls(), (CallLog{"crate.Awake", "crate.OnEnable", "lid.Awake", "lid.OnEnable"}));

    Calls().clear();
    m_world.Step(DT);
    EXPECT_EQ(Only(Calls(), "Start"), (CallLog{"crate.Start", "lid.Start"}));
    EXPECT_TRUE(prefab->isDormant());
}

} // namespace
} // namespace contenttest
