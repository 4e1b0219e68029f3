/*
 * Checks PatternMovement, which moves, turns or scales an object over a duration, and Pattern,
 * which plays the movements on its object one after another. Time passes only through world.Step,
 * so a test picks frame lengths and works out the expected ratio of the duration by hand. The
 * first half plays single movements with Play, covering loops, phases, pauses and offsets. The
 * second half lets a Pattern run several DELAY movements and uses Trace to record which one is
 * active after each frame. Settings that matter at start-up are made while the object is inactive,
 * and activating it sets things going.
 */
#include "toolkit/patterns/PatternMovement.h"
#include "toolkit/patterns/Pattern.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector3;
using VQGameplay::Pattern;
using VQGameplay::PatternMovement;
using Type = PatternMovement::TYPE;

namespace {

// Compares with a tolerance because the positions come from summed float time steps.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-4f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Uses a straight curve, so that the blend equals the elapsed share of the duration. With the
// default ends, x is simply twice the ratio.
PatternMovement* AddMovement(GameObject* go, Type type, float duration, Vector3 from = {0, 0, 0},
                             Vector3 to = {2, 0, 0})
{
    auto* movement = go->AddComponent<PatternMovement>();
    movement->SetType(type);
    movement->SetDuration(duration);
    movement->SetPositionInitial(from);
    movement->SetPositionEnd(to);
    movement->SetCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
    return movement;
}

class PatternMovementTest : public ::testing::Test
{
protected:
    engine::World world;
};

} // namespace

TEST_F(PatternMovementTest, APositionPassBlendsByTheCurveAndReportsTheOvershoot)
{
    GameObject* go = GameObject::Create("Mover");
    PatternMovement* movement = AddMovement(go, Type::POSITION, 2.0f);
    std::vector<float> residuals;
    movement->Play([&residuals](float residual) { residuals.push_back(residual); }, 0.0f, 1.0f);
    // Four steps of 0.25 s are 1 s of 2 s, half way, so x is 1.
    for (int i = 0; i < 4; ++i)
        world.Step(0.25f);
    ExpectNear({1, 0, 0}, go->transform()->localPosition());
    for (int i = 0; i < 4; ++i)
        world.Step(0.3f);
    // 1 + 4 x 0.3 = 2.2: 0.2 past the end.
    ExpectNear({2, 0, 0}, go->transform()->localPosition());
    // The callback runs once per Play, with the time by which the last frame went past the end.
    ASSERT_EQ(1u, residuals.size());
    EXPECT_NEAR(0.2f, residuals[0], 1e-4f);
    EXPECT_FALSE(movement->active());
}

TEST_F(PatternMovementTest, PingPongLoopsRunTheSecondPassBackwardsAndNegativeLoopsNeverEnd)
{
    GameObject* go = GameObject::Create("Mover");
    PatternMovement* movement = AddMovement(go, Type::POSITION, 1.0f);
    // The count is of repeats after the first pass, so 1 means two passes: out and, with
    // ping-pong, back.
    movement->SetLoops(1);
    movement->SetPingpong(true);
    bool finished = false;
    movement->Play([&finished](float) { finished = true; }, 0.0f, 1.0f);
    for (int i = 0; i < 4; ++i)
        world.Step(0.25f);
    // At exactly 1.0 s the first pass is over, and the movement is already marked as reversed
    // before the next frame.
    EXPECT_TRUE(movement->internalReversed());
    world.Step(0.25f);
    // A quarter of the way back from the end.
    ExpectNear({1.5f, 0, 0}, go->transform()->localPosition());
    for (int i = 0; i < 3; ++i)
        world.Step(0.25f);
    EXPECT_TRUE(finished);
    ExpectNear({0, 0, 0}, go->transform()->localPosition());

    movement->SetLoops(-1);
    finished = false;
    movement->Play([&finished](float) { finished = true; }, 0.0f, 1.0f);
    // 100 steps of 0.25 s cover 25 passes, and a count of -1 still has not run out.
    for (int i = 0; i < 100; ++i)
        world.Step(0.25f);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(movement->active());
}

TEST_F(PatternMovementTest, APhaseStartsThePassPartWayAndWrapsToIt)
{
    GameObject* go = GameObject::Create("Mover");
    PatternMovement* movement = AddMovement(go, Type::POSITION, 1.0f, {0, 0, 0}, {4, 0, 0});
    // The phase is a share of the pass: it begins at ratio 0.25, where x is 1, and after another
    // 0.25 s it reads 0.5, where x is 2.
    movement->SetInitialTime(0.25f);
    bool finished = false;
    movement->Play([&finished](float) { finished = true; }, 0.0f, 1.0f);
    world.Step(0.25f);
    ExpectNear({2, 0, 0}, go->transform()->localPosition());
    // Two more steps reach ratio 1.0 exactly, which must read as the end of the path and not wrap
    // to its beginning.
    world.Step(0.25f);
    world.Step(0.25f);
    // 1.0: the end of the pass.
    ExpectNear({4, 0, 0}, go->transform()->localPosition());
    world.Step(0.25f);
    // Wrapped: 1.25 reads as ratio 0.25, where the pass began, and ends.
    ExpectNear({1, 0, 0}, go->transform()->localPosition());
    EXPECT_TRUE(finished);
}

TEST_F(PatternMovementTest, PositionsAreDividedByTheParentsScaleButAResetIsNot)
{
    GameObject* parent = GameObject::Create("Parent");
    // With a parent scale of 2, the end position of 2 is written as a local 2 / 2 = 1.
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* go = GameObject::Create("Mover", parent->transform());
    PatternMovement* movement = AddMovement(go, Type::POSITION, 1.0f, {4, 0, 0}, {2, 0, 0});
    movement->Play(nullptr, 0.0f, 1.0f);
    for (int i = 0; i < 4; ++i)
        world.Step(0.25f);
    ExpectNear({1, 0, 0}, go->transform()->localPosition());
    // The reset writes the initial position of 4 as it stands, undivided, and sets the timer back
    // to 0.
    movement->Stop(true);
    ExpectNear({4, 0, 0}, go->transform()->localPosition());
    EXPECT_FLOAT_EQ(0.0f, movement->timer());
}

TEST_F(PatternMovementTest, RotationScaleAndSplineMovements)
{
    GameObject* turner = GameObject::Create("Turner");
    PatternMovement* rotation = AddMovement(turner, Type::ROTATION, 1.0f, {0, 0, 0}, {0, 90, 0});
    GameObject* grower = GameObject::Create("Grower");
    PatternMovement* scale = AddMovement(grower, Type::SCALE, 1.0f, {1, 1, 1}, {3, 3, 3});
    auto* spline = GameObject::Create("Path")->AddComponent<VQGameplay::Spline>();
    // The four points form one spline. They are evenly spaced along z, so half way is z 1.5 and
    // the direction is straight along z.
    spline->SetPoints({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
    GameObject* rider = GameObject::Create("Rider");
    PatternMovement* path = AddMovement(rider, Type::SPLINE, 1.0f);
    path->SetSpline(spline);
    path->SetOrientate(true);
    for (PatternMovement* movement : {rotation, scale, path})
        movement->Play(nullptr, 0.0f, 1.0f);
    // Two steps of 0.25 s bring all three movements to ratio 0.5: 45 of 90 degrees, and scale 2
    // between 1 and 3.
    world.Step(0.25f);
    world.Step(0.25f);
    EXPECT_NEAR(45.0f, turner->transform()->localEulerAngles().y, 1e-3f);
    ExpectNear({2, 2, 2}, grower->transform()->localScale());
    ExpectNear({0, 0, 1.5f}, rider->transform()->localPosition());
    ExpectNear({0, 0, 1}, rider->transform()->forward());
    EXPECT_EQ(1, path->GetSplineCount());
    ExpectNear({0, 0, 1}, path->GetSplineDirection(0.5f));
}

TEST_F(PatternMovementTest, PauseThenPlayStartsThePassAgain)
{
    GameObject* go = GameObject::Create("Mover");
    PatternMovement* movement = AddMovement(go, Type::POSITION, 1.0f);
    movement->Play(nullptr, 0.0f, 1.0f);
    world.Step(0.25f);
    world.Step(0.25f);
    movement->Pause();
    // A frame passes while paused, and neither the position nor the timer may change.
    world.Step(0.25f);
    ExpectNear({1, 0, 0}, go->transform()->localPosition());
    EXPECT_FLOAT_EQ(0.5f, movement->timer());
    // Play starts from zero again rather than resuming: after 0.25 s x is 0.5, where a resumed
    // pass would be at 1.5.
    movement->Play(nullptr, 0.0f, 1.0f);
    world.Step(0.25f);
    ExpectNear({0.5f, 0, 0}, go->transform()->localPosition());
}

TEST_F(PatternMovementTest, AZeroDurationGivesRatioOne)
{
    GameObject* go = GameObject::Create("Mover");
    PatternMovement* movement = AddMovement(go, Type::POSITION, 0.0f);
    // Neither the phase nor the negative start offset may matter here. Dividing by the duration
    // would give no usable ratio, so the movement goes straight to its end.
    movement->SetInitialTime(0.5f);
    movement->Play(nullptr, -0.3f, 1.0f);
    world.Step(0.1f);
    const Vector3 position = go->transform()->localPosition();
    EXPECT_FALSE(std::isnan(position.x));
    ExpectNear({2, 0, 0}, position);
}

TEST_F(PatternMovementTest, PlayAtStartUsesTheStartOffset)
{
    GameObject* go = GameObject::Create("Mover");
    // The object stays inactive until the settings are made, because playing at start begins once
    // it is active.
    go->SetActive(false);
    PatternMovement* movement = AddMovement(go, Type::POSITION, 1.0f);
    movement->SetPlayAtStart(true);
    movement->SetTimeOffset(0.5f);
    go->SetActive(true);
    // The offset of 0.5 s and this step of 0.25 s make 0.75 s, so x is 1.5.
    world.Step(0.25f);
    ExpectNear({1.5f, 0, 0}, go->transform()->localPosition());
}

namespace {

// Which movement plays after each frame, as "A", "B-" (reversed) and so on.
std::vector<std::string> Trace(engine::World& world, const std::vector<PatternMovement*>& movements,
                               int frames, float dt)
{
    std::vector<std::string> trace;
    for (int frame = 0; frame < frames; ++frame)
    {
        world.Step(dt);
        for (size_t i = 0; i < movements.size(); ++i)
        {
            if (!movements[i]->active())
                continue;
            // The letter is the movement's index in the list, so A is the first one added.
            std::string entry(1, static_cast<char>('A' + i));
            if (movements[i]->internalReversed())
                entry += "-";
            // Runs of the same entry are merged, so the trace shows changes and not frame counts.
            // Two movements active at once would show up as alternating letters.
            if (trace.empty() || trace.back() != entry)
                trace.push_back(entry);
        }
    }
    return trace;
}

} // namespace

TEST_F(PatternMovementTest, APatternPlaysItsMovementsInOrderAndPingPongsBack)
{
    GameObject* go = GameObject::Create("Sequence");
    // While the object is inactive the pattern cannot start, so it finds all three movements and
    // its ping-pong setting in place.
    go->SetActive(false);
    std::vector<PatternMovement*> movements;
    for (int i = 0; i < 3; ++i)
        movements.push_back(AddMovement(go, Type::DELAY, 0.25f));
    auto* pattern = go->AddComponent<Pattern>();
    pattern->SetPingpong(true);
    go->SetActive(true);
    // The movements at the ends play twice in a row, once in each direction: C then C-, and A-
    // then A. The 22 frames go through a full round trip and well into the second.
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C", "C-", "B-", "A-", "A", "B", "C", "C-", "B-"}),
              Trace(world, movements, 22, 0.1f));
}

TEST_F(PatternMovementTest, WithoutPingPongThePatternEndsAfterTheLastMovement)
{
    GameObject* go = GameObject::Create("Sequence");
    go->SetActive(false);
    std::vector<PatternMovement*> movements;
    for (int i = 0; i < 3; ++i)
        movements.push_back(AddMovement(go, Type::DELAY, 0.25f));
    go->AddComponent<Pattern>();
    go->SetActive(true);
    // 30 frames are 3 s, far more than the 0.75 s the three movements need, so a restart would
    // appear in the trace.
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), Trace(world, movements, 30, 0.1f));
    for (PatternMovement* movement : movements)
        EXPECT_FALSE(movement->active());
}

TEST_F(PatternMovementTest, ACarryLongerThanTheNextMovementSkipsIt)
{
    GameObject* go = GameObject::Create("Sequence");
    go->SetActive(false);
    // Frames of 0.3 s do not fit A's 0.5 s: the second one ends at 0.6 s, which leaves more time
    // over than B lasts.
    std::vector<PatternMovement*> movements = {AddMovement(go, Type::DELAY, 0.5f),
                                               AddMovement(go, Type::DELAY, 0.05f),
                                               AddMovement(go, Type::DELAY, 0.5f)};
    go->AddComponent<Pattern>();
    go->SetActive(true);
    // A ends 0.1 s late: B (0.05 s) is skipped, C starts 0.05 s in.
    EXPECT_EQ((std::vector<std::string>{"A", "C"}), Trace(world, movements, 4, 0.3f));
}

TEST_F(PatternMovementTest, APatternOfNothingToPlayStops)
{
    GameObject* empty = GameObject::Create("Empty");
    auto* none = empty->AddComponent<Pattern>();
    world.Step(0.1f);
    // An index of -1 means that no movement is current.
    EXPECT_EQ(-1, none->current());

    // All of zero duration, ping-pong: one idle pass, then it gives up.
    GameObject* go = GameObject::Create("Instant");
    go->SetActive(false);
    std::vector<PatternMovement*> movements = {AddMovement(go, Type::DELAY, 0.0f),
                                               AddMovement(go, Type::DELAY, 0.0f)};
    go->AddComponent<Pattern>()->SetPingpong(true);
    go->SetActive(true);
    // Movements of zero length use up no time, so a ping-pong that kept going would have no end
    // within the frame. This step has to return, with nothing left active.
    world.Step(0.1f);
    for (PatternMovement* movement : movements)
        EXPECT_FALSE(movement->active());
}

TEST_F(PatternMovementTest, MovementsUnderAPatternGiveUpTheirOwnPlaying)
{
    GameObject* go = GameObject::Create("Sequence");
    go->SetActive(false);
    PatternMovement* movement = AddMovement(go, Type::DELAY, 1.0f);
    movement->SetPlayAtStart(true);
    movement->SetLoops(3);
    // The pattern itself does not play, so a movement found active below could have been started
    // only by its own setting.
    go->AddComponent<Pattern>()->SetPlayOnStart(false);
    go->SetActive(true);
    world.Step(0.1f);
    // Under a pattern, the movement's start flag is cleared and its loop count is set to 0, in
    // place of the 3 given above.
    EXPECT_FALSE(movement->PlayAtStart());
    EXPECT_EQ(0, movement->Loops());
    EXPECT_FALSE(movement->active());
}
