/*
 * Drives a SplineController through World frames and checks its distance along the path, the pose
 * of its object and its end event. Typically a test sets a speed, assigns a spline, steps a number
 * of frames and compares the result with a distance worked out by hand; some change the spline,
 * the mode or the enabled state between steps. The fixture supplies a straight 8-unit line and a
 * mover, so at 64 units per second one frame of 1/64 s covers exactly one unit.
 */
#include "engine/splines/SplineController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/MathTestHelpers.h"
#include "engine/splines/Spline.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// 1/64 s is binary-exact, so frame sums land on exact distances.
constexpr float DT = 1.0f / 64.0f;

// Counts end notifications; can act from inside one.
struct EndListener
{
    int calls = 0;
    SplineController* last = nullptr;
    void OnEnd(SplineController* controller)
    {
        ++calls;
        // Kept so that a test can check which controller the event passed.
        last = controller;
    }
};

class SplineControllerTest : public ::testing::Test
{
protected:
    SplineControllerTest()
    {
        // A straight path 8 units long from (0, 0, 0) along +x, and a mover.
        line = MakeSpline({{0.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}});
        mover = GameObject::Create("Mover")->AddComponent<SplineController>();
    }

    Spline* MakeSpline(std::vector<Vector3> points)
    {
        Spline* spline = GameObject::Create("Spline")->AddComponent<Spline>();
        spline->SetPoints(std::move(points));
        return spline;
    }

    Vector3 at() const { return mover->transform()->position(); }

    // Members are built before the constructor body runs, so the world already exists when the
    // body creates its objects. GoogleTest builds a new fixture for each test, so progress and
    // listeners do not carry over.
    World world;
    Spline* line = nullptr;
    SplineController* mover = nullptr;
};

} // namespace

TEST_F(SplineControllerTest, SettingTheSplineAtPositionZeroPlacesTheObjectAtTheFirstPoint)
{
    line->transform()->SetPosition(Vector3(0.0f, 3.0f, 1.0f));
    mover->transform()->SetPosition(Vector3(50.0f, 50.0f, 50.0f));
    mover->SetPosition(0.0f);
    // No frame is stepped in this test: the assignment itself has to place the object. The first
    // point is local (0, 0, 0), which the line's transform puts at (0, 3, 1).
    mover->SetSpline(line);
    EXPECT_TRUE(Near(Vector3(0.0f, 3.0f, 1.0f), at()));
    EXPECT_EQ(line, mover->spline());
}

TEST_F(SplineControllerTest, SpeedIsUnitsPerSecondOfScaledTime)
{
    struct Case
    {
        float timeScale = 1.0f;
        float expected = 0.0f; // after 32 frames of 1/64 s at speed 2
    };
    // 32 frames of 1/64 s make half a second, so speed 2 covers 1 unit at scale 1, 0.2 at scale
    // 0.2 and nothing at scale 0.
    for (const Case c : {Case{1.0f, 1.0f}, Case{0.2f, 0.2f}, Case{0.0f, 0.0f}})
    {
        Time::SetTimeScale(c.timeScale);
        mover->SetSpeed(2.0f);
        // The cases share one mover, so its progress is put back; otherwise the second case would
        // go on from 1.
        mover->SetPosition(0.0f);
        mover->SetSpline(line);
        world.StepFrames(32, DT);
        EXPECT_NEAR(c.expected, mover->position(), 1e-4f) << "time scale " << c.timeScale;
        EXPECT_TRUE(Near(Vector3(c.expected, 0.0f, 0.0f), at(), 1e-4f)) << "time scale " << c.timeScale;
    }
}

TEST_F(SplineControllerTest, OrientsAlongTheDirectionOfTravelWhenAsked)
{
    // A quarter turn: along +x, then bending round to +z.
    Spline* bend =
        MakeSpline({{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 2.0f}, {6.0f, 0.0f, 6.0f}});
    mover->SetSpline(bend);
    EXPECT_TRUE(Near(Vector3::right(), mover->transform()->forward(), 1e-4f));
    mover->SetPosition(bend->Length() * 0.6f);
    EXPECT_TRUE(Near(bend->GetTangentAtDistance(mover->position()), mover->transform()->forward(), 1e-4f));
    EXPECT_TRUE(Near(Vector3::up(), mover->transform()->up(), 1e-4f));

    // Backwards, it faces the way it goes.
    mover->SetDirection(SplineController::Direction::BACKWARD);
    // This test sets no speed, so the tangent is read at whatever position the frame leaves. The
    // check then holds however far the mover went.
    world.Step(DT);
    EXPECT_TRUE(Near(-bend->GetTangentAtDistance(mover->position()), mover->transform()->forward(), 1e-4f));

    // Off: the rotation is left alone.
    const Quaternion tilted = Quaternion::Euler(30.0f, 0.0f, 0.0f);
    // Switched off before the tilt is set, or the next frame would turn the object back to the
    // tangent.
    mover->SetOrientToTangent(false);
    mover->transform()->SetRotation(tilted);
    world.StepFrames(3, DT);
    EXPECT_TRUE(SameRotation(tilted, mover->transform()->rotation()));
}

TEST_F(SplineControllerTest, EndReachedIsRaisedOnceAndTheObjectStopsAtTheEnd)
{
    EndListener listener;
    mover->endReached.AddListener(&listener, &EndListener::OnEnd);
    mover->SetSpeed(64.0f); // one unit per frame: 8 frames to the end
    mover->SetSpline(line);
    // Seven frames reach 7, one unit short, so nothing is raised yet. The first of the next twenty
    // arrives at 8, and the other nineteen must not raise the event again.
    world.StepFrames(7, DT);
    EXPECT_EQ(0, listener.calls);
    world.StepFrames(20, DT);
    EXPECT_EQ(1, listener.calls);
    EXPECT_EQ(mover, listener.last);
    EXPECT_TRUE(mover->atEnd());
    EXPECT_FLOAT_EQ(8.0f, mover->position());
    EXPECT_TRUE(Near(Vector3(8.0f, 0.0f, 0.0f), at()));

    // Back to the start re-arms it.
    mover->SetPosition(0.0f);
    // Eight frames fly the line again and two are spent at the end, so the count goes up by
    // exactly one.
    world.StepFrames(10, DT);
    EXPECT_EQ(2, listener.calls);

    // No listeners, no calls.
    mover->endReached.RemoveAllListeners();
    EXPECT_EQ(0u, mover->endReached.listenerCount());
    mover->SetPosition(0.0f);
    world.StepFrames(10, DT);
    EXPECT_EQ(2, listener.calls);
    // Arriving does not depend on anyone listening: the end state is still set.
    EXPECT_TRUE(mover->atEnd());
}

// The rocket's cycle: on arrival, reset (position 0, speed 0) and put away;
// later activate, set the speed, set the spline, and fly again.
TEST_F(SplineControllerTest, AListenerCanResetAndHideTheObjectAndItFliesAgainLater)
{
    int ends = 0;
    // The event is raised while the world is stepping, so what the listener sets here has to
    // survive the rest of that frame.
    mover->endReached.AddListener(this, [&](SplineController* controller) {
        ++ends;
        controller->SetPosition(0.0f);
        controller->SetSpeed(0.0f);
        controller->gameObject()->SetActive(false);
    });
    mover->SetSpeed(64.0f);
    mover->SetSpline(line);
    world.StepFrames(12, DT);
    EXPECT_EQ(1, ends);
    EXPECT_FALSE(mover->gameObject()->activeSelf());
    // Arrival comes on frame 8 of 12. The listener's reset put the object back at the start, and
    // the end point must not be written over it afterwards.
    EXPECT_TRUE(Near(Vector3::zero(), at()));

    // Inactive: nothing moves.
    world.StepFrames(5, DT);
    EXPECT_FLOAT_EQ(0.0f, mover->position());

    mover->gameObject()->SetActive(true);
    mover->SetSpeed(32.0f);
    mover->SetSpline(line);
    // Speed 32 is half a unit per frame, so four frames give 2. Twelve more reach the end within
    // the next twenty, and the listener hides the object a second time.
    world.StepFrames(4, DT);
    EXPECT_FLOAT_EQ(2.0f, mover->position());
    world.StepFrames(20, DT);
    EXPECT_EQ(2, ends);
}

TEST_F(SplineControllerTest, ANewSplineMidMotionStartsFromTheCurrentPositionValue)
{
    Spline* other = MakeSpline({{0.0f, 5.0f, 0.0f}, {0.0f, 5.0f, 10.0f}});
    mover->SetSpeed(64.0f);
    mover->SetSpline(line);
    world.StepFrames(3, DT);
    ASSERT_FLOAT_EQ(3.0f, mover->position());

    mover->SetSpline(other);
    // The distance is carried over, not the fraction of the path: 3 of 8 units stays 3 on the
    // 10-unit spline, where the same fraction would be 3.75.
    EXPECT_FLOAT_EQ(3.0f, mover->position());
    EXPECT_TRUE(Near(Vector3(0.0f, 5.0f, 3.0f), at()));
    world.StepFrames(2, DT);
    EXPECT_TRUE(Near(Vector3(0.0f, 5.0f, 5.0f), at()));
}

TEST_F(SplineControllerTest, TheObjectFollowsTheSplineWhenItsTransformMoves)
{
    Transform* mount = GameObject::Create("Mount")->transform();
    mount->SetPosition(Vector3(0.0f, 0.0f, 20.0f));
    mount->SetRotation(Quaternion::Euler(0.0f, -90.0f, 0.0f));
    mover->SetSpeed(64.0f);
    mover->SetSpline(line);
    world.StepFrames(2, DT);

    // Attached to the mount at its origin: local +x is world +z there.
    line->transform()->SetParent(mount, false);
    // The third frame brings the distance to 3, and 20 + 3 gives z = 23.
    world.Step(DT);
    EXPECT_TRUE(Near(Vector3(0.0f, 0.0f, 23.0f), at(), 1e-4f));
    EXPECT_TRUE(Near(Vector3::forward(), mover->transform()->forward(), 1e-4f));
    // Only the parent moves here. The controller has to notice that through the hierarchy: x
    // becomes 1, and the fourth unit gives z = 24.
    mount->SetPosition(Vector3(1.0f, 0.0f, 20.0f));
    world.Step(DT);
    EXPECT_TRUE(Near(Vector3(1.0f, 0.0f, 24.0f), at(), 1e-4f));
}

TEST_F(SplineControllerTest, ADestroyedSplineStopsTheControllerWithoutCrashing)
{
    mover->SetSpeed(64.0f);
    mover->SetSpline(line);
    world.StepFrames(2, DT);
    Object::Destroy(line->gameObject());
    // One frame passes before the reference values are read, so the test does not depend on
    // whether that frame still moves the object.
    world.Step(DT);
    const Vector3 stopped = at();
    const float position = mover->position();
    world.StepFrames(5, DT);
    // A destroyed spline has to read as null, not as the old pointer.
    EXPECT_EQ(nullptr, mover->spline());
    EXPECT_FLOAT_EQ(position, mover->position());
    EXPECT_TRUE(Near(stopped, at()));
    // Setting a position must also work with no spline to place the object on.
    mover->SetPosition(0.0f);
    EXPECT_FLOAT_EQ(0.0f, mover->position());
}

TEST_F(SplineControllerTest, DisabledControllerKeepsItsPlace)
{
    mover->SetSpeed(64.0f);
    mover->SetSpline(line);
    world.StepFrames(2, DT);
    mover->SetEnabled(false);
    world.StepFrames(3, DT);
    EXPECT_FLOAT_EQ(2.0f, mover->position());
    // The three disabled frames are not made up for: the next one goes from 2 to 3, not to 6.
    mover->SetEnabled(true);
    world.Step(DT);
    EXPECT_FLOAT_EQ(3.0f, mover->position());
}

TEST_F(SplineControllerTest, LoopWrapsAndPingPongTurnsAround)
{
    EndListener listener;
    mover->endReached.AddListener(&listener, &EndListener::OnEnd);
    mover->SetSpeed(192.0f); // three units per frame on the 8-unit line
    mover->SetMode(SplineController::Mode::LOOP);
    mover->SetSpline(line);
    // The frames give 3, 6 and 9, and 9 - 8 leaves 1. Passing the end in a loop raises the event
    // too.
    world.StepFrames(3, DT);
    // 9 units: once round, one past the start.
    EXPECT_NEAR(1.0f, mover->position(), 1e-4f);
    EXPECT_EQ(1, listener.calls);

    mover->SetMode(SplineController::Mode::PING_PONG);
    mover->SetPosition(0.0f);
    // From 0 the frames give 3, 6 and 9; the unit beyond 8 is flown back, which leaves 7. The
    // excess is kept, not dropped at the turn.
    world.StepFrames(3, DT);
    // Out 8, back 1.
    EXPECT_NEAR(7.0f, mover->position(), 1e-4f);
    EXPECT_EQ(SplineController::Direction::BACKWARD, mover->direction());
    EXPECT_TRUE(Near(Vector3::left(), mover->transform()->forward(), 1e-4f));
    // Backwards from 7 the frames give 4, 1 and -2, and the 2 units below zero turn into 2 units
    // forwards.
    world.StepFrames(3, DT);
    // Down to 0, then out 2.
    EXPECT_NEAR(2.0f, mover->position(), 1e-4f);
    EXPECT_EQ(SplineController::Direction::FORWARD, mover->direction());
    // One call for the loop's wrap and one for each of the two turns, so the turn at the start
    // counts as an end as well.
    EXPECT_EQ(3, listener.calls);
}

TEST_F(SplineControllerTest, DegenerateSplinesNeitherMoveNorYieldNaN)
{
    EndListener listener;
    mover->endReached.AddListener(&listener, &EndListener::OnEnd);
    const Vector3 p(1.0f, 2.0f, 3.0f);
    for (const std::vector<Vector3>& points : {std::vector<Vector3>{}, {p}, {p, p, p}})
    {
        Spline* spline = MakeSpline(points);
        // 5 lies beyond a path of length zero, so the controller has to bring it back to 0.
        mover->SetPosition(5.0f);
        mover->SetSpline(spline);
        world.StepFrames(3, DT);
        EXPECT_FLOAT_EQ(0.0f, mover->position());
        const Vector3 pos = at();
        EXPECT_TRUE(std::isfinite(pos.x) && std::isfinite(pos.y) && std::isfinite(pos.z));
    }
    // Each one is over as soon as it starts.
    EXPECT_EQ(3, listener.calls);
}
