/*
 * Checks how canvas markers track targets in the 3D world: hidden or over the target while it is
 * in view, held near the screen's edge while it is not. Tests add targets, step the world so that
 * the component places its markers, and read the result back through targetData. A moved target
 * affects its marker only at the next step, so position changes and steps come in pairs. Further
 * tests cover the callbacks, scaling, projection along the target's heading, ids, and the lifetime
 * of the shared instance.
 */
#include "toolkit/indicators/OnScreenIndicators.h"

#include "support/ScreenSize.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float DT = 1.0f / 60.0f;

void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-3f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// A 1280 x 720 screen, a camera at the origin looking along +z, and the
// indicators under a canvas that covers the screen.
class OnScreenIndicatorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        model = GameObject::Create("Arrow");
        GameObject* go = GameObject::Create("Indicators", canvasObject->transform());
        // The object stays inactive while the model is set, so that activation finds the component
        // already configured.
        go->SetActive(false);
        indicators = go->AddComponent<OnScreenIndicators>();
        indicators->SetIndicatorModel(model);
        go->SetActive(true);
        target = GameObject::Create("Target");
        // One frame lets the components start before a test adds its targets.
        world.Step(DT);
    }

    // Takes a place in the list, not the id that AddTarget returns; GetIndicatorIndex turns an id
    // into a place. Places shift when an earlier entry is removed.
    GameObject* Marker(int index = 0) const
    {
        return indicators->targetData()[static_cast<size_t>(index)].indicator.Get();
    }

    // Declared ahead of the world, so it is constructed first and destroyed last.
    ScreenSize screen{1280, 720};
    engine::World world;
    engine::Camera* camera = nullptr;
    GameObject* model = nullptr;
    OnScreenIndicators* indicators = nullptr;
    GameObject* target = nullptr;
};

} // namespace

TEST_F(OnScreenIndicatorsTest, AMarkerHidesOverAVisibleTargetAndGoesToTheEdgeWhenItLeaves)
{
    target->transform()->SetPosition({0, 0, 10});
    // The false leaves the marker unforced, which is why it hides while the target is in view.
    indicators->AddTarget(target, false, 0);
    world.Step(DT);
    EXPECT_FALSE(Marker()->activeSelf());
    // Far to the right: the marker snaps to 50 units inside the right edge.
    target->transform()->SetPosition({100, 0, 10});
    world.Step(DT);
    ASSERT_TRUE(Marker()->activeSelf());
    EXPECT_NEAR(640.0f - 50.0f, Marker()->transform()->localPosition().x, 1e-2f);
    EXPECT_NEAR(0.0f, Marker()->transform()->localPosition().y, 1e-2f);
}

TEST_F(OnScreenIndicatorsTest, ForcedMarkersSitOverTheTargetAndGlideAfterward)
{
    indicators->SetRotate(true);
    target->transform()->SetPosition({0, 0, 10});
    indicators->AddTarget(target, true, 0);
    world.Step(DT);
    ASSERT_TRUE(Marker()->activeSelf());
    ExpectNear({0, 0, 0}, Marker()->transform()->localPosition());
    // Straight above, out of view: it glides up by the scaled speed per frame.
    target->transform()->SetPosition({0, 100, 10});
    world.Step(DT);
    const float step = indicators->moveSpeedScaled();
    EXPECT_NEAR(std::sqrt(1280.0f * 1280 + 720.0f * 720) * 0.005f, step, 1e-3f);
    EXPECT_NEAR(step, Marker()->transform()->localPosition().y, 1e-3f);
    // The step is about 1468.6 x 0.005 = 7.34 units, so the 310 units up to the edge take 43
    // frames and 200 are ample.
    for (int i = 0; i < 200; ++i)
        world.Step(DT);
    EXPECT_NEAR(360.0f - 50.0f, Marker()->transform()->localPosition().y, 1e-2f);
    // Up points from the centre towards it: no turn.
    EXPECT_NEAR(0.0f, Marker()->transform()->localEulerAngles().z, 1e-2f);
    // From (0, 310) to the right edge at (590, 0) is about 667 units in a straight line, or 91
    // frames, so the glide has ended before the angle is read.
    target->transform()->SetPosition({100, 0, 10});
    for (int i = 0; i < 200; ++i)
        world.Step(DT);
    // On the right edge it turns clockwise by 90 degrees.
    EXPECT_NEAR(270.0f, Marker()->transform()->localEulerAngles().z, 1e-2f);
}

TEST_F(OnScreenIndicatorsTest, TargetsBehindTheCameraAreNotInView)
{
    int entered = 0;
    // Straight behind: its projection lands mid-screen, mirrored.
    target->transform()->SetPosition({0, 0, -10});
    // The projected point alone would pass for visible, so the depth has to count as well: enter
    // must not fire and the marker must show.
    indicators->AddTarget(target, false, 0, [&entered] { ++entered; });
    world.Step(DT);
    EXPECT_EQ(0, entered);
    EXPECT_TRUE(Marker()->activeSelf());
}

TEST_F(OnScreenIndicatorsTest, EachCallbackFiresOncePerEntryAndExitOnlyAfterEnter)
{
    int entered = 0;
    int exited = 0;
    // The target starts out of view, and no exit is due for one that has not been seen yet.
    target->transform()->SetPosition({100, 0, 10});
    indicators->AddTarget(
        target, false, 0, [&entered] { ++entered; }, [&exited] { ++exited; });
    world.Step(DT);
    EXPECT_EQ(0, exited);
    // Three entries and three exits still leave both counters at 1: each callback is spent after
    // its first call.
    for (int pass = 0; pass < 3; ++pass)
    {
        target->transform()->SetPosition({0, 0, 10});
        world.Step(DT);
        target->transform()->SetPosition({100, 0, 10});
        world.Step(DT);
    }
    EXPECT_EQ(1, entered);
    EXPECT_EQ(1, exited);
}

TEST_F(OnScreenIndicatorsTest, ClearOnScreenExitHidesForGoodAfterTheTargetWasSeen)
{
    indicators->SetClearOnScreenExit(true);
    target->transform()->SetPosition({0, 0, 10});
    indicators->AddTarget(target, false, 0);
    world.Step(DT);
    // Without this option the marker would be hidden over a visible target; here it shows until
    // the target leaves.
    EXPECT_TRUE(Marker()->activeSelf());
    target->transform()->SetPosition({100, 0, 10});
    world.Step(DT);
    EXPECT_FALSE(Marker()->activeSelf());
}

TEST_F(OnScreenIndicatorsTest, ScaleFollowsTheOffCentreDistance)
{
    indicators->SetScaleWithDistance(true);
    struct Case
    {
        Vector3 position;
        float scale;
    };
    // Centre and a quarter screen off: 2; two screens away: 1.
    const float quarter = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f) * (1280.0f / 720.0f) * 0.5f;
    // Half the view is 10.26 units wide at this depth, so the factor 4 gives 41.06 units, which is
    // two full screen widths.
    const float twoScreens = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f) * (1280.0f / 720.0f) * 4.0f;
    for (const Case c : {Case{{0, 0, 10}, 2}, Case{{quarter, 0, 10}, 2}, Case{{twoScreens, 0, 10}, 1}})
    {
        GameObject* go = GameObject::Create("Target");
        go->transform()->SetPosition(c.position);
        // Forced, because the marker over a visible target would otherwise be hidden. Earlier
        // targets stay in the list, hence the lookup by id.
        const int id = indicators->AddTarget(go, true, 0);
        world.Step(DT);
        const int index = indicators->GetIndicatorIndex(id);
        EXPECT_NEAR(c.scale, Marker(index)->transform()->localScale().x, 1e-3f) << c.position.x;
    }
}

TEST_F(OnScreenIndicatorsTest, ProjectionFindsAPointAheadThatIsInView)
{
    indicators->SetProjectDirection(true);
    // Off to the left, facing right: the view is 10.26 units to either side
    // at depth 10, so ten steps along +x bring it in.
    target->transform()->SetPosition({-20, 0, 10});
    target->transform()->SetForward({1, 0, 0});
    indicators->AddTarget(target, false, 0);
    world.Step(DT);
    // A reference into the list is good only until ClearAllTargets empties it, so the last check
    // reads targetData afresh.
    const auto& entry = indicators->targetData()[0];
    EXPECT_TRUE(entry.projectionCalculated);
    // Nine steps of one unit end at -11, still outside the 10.26 limit; the tenth reaches -10 and
    // the search stops there.
    EXPECT_NEAR(-10.0f, entry.projectedPosition.x, 1e-4f);
    // Facing away it never comes into view: no projection is kept.
    target->transform()->SetForward({-1, 0, 0});
    indicators->ClearAllTargets();
    // A new entry keeps the earlier projection from carrying over into the check.
    indicators->AddTarget(target, false, 0);
    world.Step(DT);
    EXPECT_FALSE(indicators->targetData()[0].projectionCalculated);
}

TEST_F(OnScreenIndicatorsTest, TemplatesIdsAndRemoval)
{
    GameObject* star = GameObject::Create("Star");
    const int a = indicators->AddTarget(target, star, false);
    // The same target is listed a second time, now with a template index instead of a template
    // object.
    const int b = indicators->AddTarget(target, false, 7);
    GameObject* other = GameObject::Create("Other");
    const int c = indicators->AddTarget(other, star, false);
    EXPECT_EQ("Star(Clone)", Marker(0)->name());
    // Past the end of the list: the default model.
    EXPECT_EQ("Arrow(Clone)", Marker(1)->name());
    EXPECT_EQ("Star(Clone)", Marker(2)->name());
    // Only the first entry for the target goes: a is lost, while b stays and moves up from place 1
    // to 0.
    indicators->RemoveTarget(target);
    const int d = indicators->AddTarget(GameObject::Create("New"), false, 0);
    // Ids are never reused, so each finds its own entry.
    EXPECT_EQ(-1, indicators->GetIndicatorIndex(a));
    EXPECT_EQ(0, indicators->GetIndicatorIndex(b));
    EXPECT_EQ(1, indicators->GetIndicatorIndex(c));
    EXPECT_EQ(2, indicators->GetIndicatorIndex(d));
    // Three entries are left, so 5 lies past the end, and the call must do no harm.
    indicators->ToggleIndicator(5, false);
    indicators->ClearAllTargets();
    EXPECT_TRUE(indicators->targetData().empty());
    // The list empties at once, but the marker objects are counted only after a frame has passed.
    world.Step(DT);
    EXPECT_EQ(0, indicators->transform()->childCount());
}

TEST_F(OnScreenIndicatorsTest, HideDeactivatesEveryMarkerAndNoCameraSkipsPlacement)
{
    target->transform()->SetPosition({100, 0, 10});
    indicators->AddTarget(target, false, 0);
    world.Step(DT);
    EXPECT_TRUE(Marker()->activeSelf());
    indicators->Hide();
    world.Step(DT);
    EXPECT_FALSE(Marker()->activeSelf());
    indicators->Show();
    // Show alone would bring the marker back. Without a camera there is nothing to place it by, so
    // it stays as Hide left it.
    indicators->SetTargetCamera(nullptr);
    world.Step(DT);
    EXPECT_FALSE(Marker()->activeSelf());
}

TEST_F(OnScreenIndicatorsTest, TheInstanceIsClearedWhenDestroyed)
{
    EXPECT_EQ(indicators, OnScreenIndicators::Instance());
    engine::Object::Destroy(indicators->gameObject());
    // Destruction is given a frame to take effect before the instance is checked.
    world.Step(DT);
    EXPECT_EQ(nullptr, OnScreenIndicators::Instance());
}

// The function is static and needs no world. The suite name differs from the fixture's because
// GoogleTest does not allow TEST and TEST_F in one suite.
TEST(OnScreenIndicators, Vector3Maximize)
{
    // Dividing by the largest component, 4, gives (2 / 4, 4 / 4, 1 / 4).
    EXPECT_EQ(Vector3(0.5f, 1, 0.25f), OnScreenIndicators::Vector3Maximize({2, 4, 1}));
    // The largest is at least 0: all-negative vectors divide by nothing.
    EXPECT_EQ(Vector3(-1, -2, -3), OnScreenIndicators::Vector3Maximize({-1, -2, -3}));
    EXPECT_EQ(Vector3(0, 0, 0), OnScreenIndicators::Vector3Maximize({0, 0, 0}));
}
