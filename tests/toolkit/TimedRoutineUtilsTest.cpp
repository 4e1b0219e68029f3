/*
 * Plays timed routines on a host behaviour and checks which values they produce, in which frame
 * they finish, and that a routine cut short does not call its finished callback. Start hands a
 * routine to the host, which runs it up to its first wait; the world is then stepped in fixed
 * frames of 1/60 s, so the expected results can be counted in frames. Callbacks write into locals
 * of the test, which are compared afterwards. Many tests loop over a local table of rows, with
 * SCOPED_TRACE naming the row in a failure.
 */
#include "toolkit/TimedRoutineUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Routine;
using engine::Time;
using engine::Transform;
using engine::Vector3;
using VQGameplay::TimedRoutineUtils;
using VQGameplay::VQEase;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Adds nothing to Behaviour; the fixture just needs a component on which StartRoutine can be
// called.
class RoutineHost : public engine::Behaviour
{
};

// Records the order of the late-update phase against end-of-frame callbacks.
class LateUpdateRecorder : public engine::Behaviour
{
public:
    void LateUpdate() override { log->push_back("late update"); }
    // Has to be set before the next frame is stepped, because LateUpdate uses it unchecked.
    std::vector<std::string>* log = nullptr;
};

// Compares each channel within 1e-5, since interpolated values carry rounding errors that an exact
// comparison would reject.
void ExpectColour(const Color& actual, const Color& expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// A world with one host. One frame is stepped first so that a routine's first
// step sees a full frame time, as it would when started from game code.
class TimedRoutineUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hostObject = GameObject::Create("host");
        m_host = m_hostObject->AddComponent<RoutineHost>();
        m_world.Step(FRAME);
    }

    // The routine is moved into the host, which runs it from then on. Dropping the returned handle
    // does not stop it; the handle is kept where a test asks whether the routine is still running.
    engine::RoutineHandle Start(Routine routine) { return m_host->StartRoutine(std::move(routine)); }

    void StepFrames(int frames) { m_world.StepFrames(frames, FRAME); }

    // Steps until done() holds; gives up after maxFrames.
    void StepUntil(const std::function<bool()>& done, int maxFrames = 600)
    {
        // done() is asked before each step, so nothing is stepped if it already holds. The default
        // of 600 frames is 10 s, far more than the 1 s of the longest routine waited for here.
        // Giving up is silent, so callers check for themselves that the routine finished.
        for (int i = 0; i < maxFrames && !done(); ++i)
            m_world.Step(FRAME);
    }

    engine::World m_world;
    GameObject* m_hostObject = nullptr;
    RoutineHost* m_host = nullptr;
};

} // namespace

TEST_F(TimedRoutineUtilsTest, MoveToSetsTheTargetTheFrameAfterElapsedPassesTheDuration)
{
    struct Row
    {
        bool clamp = true;
        float lastStepX = 0.0f;
    };
    // Step k (k = 0 when started) has elapsed (k + 1) / 60 s, so the first step
    // is 1/60 of the way and step 60 is the first past 1 s: at full progress
    // with clamp, at 61/60 of the way without. The end comes one frame later.
    const Row rows[] = {{true, 60.0f}, {false, 61.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.clamp ? "clamped" : "unclamped");
        Transform* moved = GameObject::Create("moved")->transform();
        const Vector3 target(60.0f, 0.0f, 0.0f);
        std::vector<Vector3> steps;
        int64_t finishedFrame = -1;
        Vector3 positionAtFinish;
        const int64_t startFrame = Time::frameCount();

        Start(TimedRoutineUtils::MoveTo(
            moved, Vector3::zero(), target, 1.0f, VQEase::LINEAR, [&](Vector3 p) { steps.push_back(p); },
            [&] {
                finishedFrame = Time::frameCount();
                // Reading the position inside the callback shows that the target was set before
                // the call. In the unclamped row this matters most, because its last step had gone
                // past the target, to x = 61.
                positionAtFinish = moved->position();
            },
            row.clamp));
        StepUntil([&] { return finishedFrame >= 0; });

        // Steps 0 to 60 make 61 in both rows: clamping changes the last value, not the timing.
        // Step 59 has elapsed exactly 1 s, which is not yet past the duration, so one more step
        // follows.
        ASSERT_EQ(steps.size(), 61u);
        EXPECT_NEAR(steps.front().x, 1.0f, 1e-4f);
        EXPECT_NEAR(steps.back().x, row.lastStepX, 1e-3f);
        EXPECT_EQ(finishedFrame, startFrame + 61);
        // Exact equality works because the target itself is assigned at the end, not an
        // interpolated value.
        EXPECT_EQ(positionAtFinish, target);
    }
}

TEST_F(TimedRoutineUtilsTest, LerpFloatWithOutBackOvershootsOnlyWithoutClamp)
{
    struct Row
    {
        bool clamp = true;
        bool overshoots = false;
    };
    // OUT_BACK peaks near 1.1 at about 60 % of the way.
    const Row rows[] = {{true, false}, {false, true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.clamp ? "clamped" : "unclamped");
        std::vector<float> values;
        bool finished = false;
        // Mind the argument order: LerpFloat takes the finished callback before the ease, while
        // LerpVector and LerpColour take the ease first.
        Start(TimedRoutineUtils::LerpFloat(
            0.0f, 10.0f, 1.0f, [&](float v) { values.push_back(v); }, [&] { finished = true; },
            VQEase::OUT_BACK, row.clamp));
        StepUntil([&] { return finished; });

        ASSERT_TRUE(finished);
        // Both iterators are dereferenced below, so values must not be empty; a routine that has
        // finished has reported at least one.
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        EXPECT_GE(*low, 0.0f);
        // A peak near 1.1 turns 10 into about 11, so 10.5 is passed clearly without relying on the
        // exact peak. With clamp, progress is held at 1 and the value at 10.
        if (row.overshoots)
            EXPECT_GT(*high, 10.5f);
        else
            EXPECT_LE(*high, 10.0f);
    }
}

TEST_F(TimedRoutineUtilsTest, WaitFramesCallsBackThatManyFramesAfterTheStart)
{
    struct Row
    {
        int frames = 0;
        int64_t framesLater = 0;
    };
    // A negative count acts like 0: the callback comes in the starting frame.
    const Row rows[] = {{-2, 0}, {0, 0}, {1, 1}, {3, 3}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.frames);
        int calls = 0;
        int64_t calledFrame = -1;
        const int64_t startFrame = Time::frameCount();
        Start(TimedRoutineUtils::WaitFrames(row.frames, [&] {
            ++calls;
            calledFrame = Time::frameCount();
        }));
        // Goes beyond the longest wait of 3 frames, so that a repeated call would show in the
        // counter.
        StepFrames(5);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(calledFrame, startFrame + row.framesLater);
    }
}

TEST_F(TimedRoutineUtilsTest, WaitForEndOfFrameCallsBackAfterTheFrameIsDone)
{
    std::vector<std::string> log;
    GameObject::Create("recorder")->AddComponent<LateUpdateRecorder>()->log = &log;
    StepFrames(1);
    // Drops the entry of the warm-up frame, so the log begins with the frame in which the routine
    // is started.
    log.clear();
    const int64_t startFrame = Time::frameCount();
    int64_t calledFrame = -1;

    Start(TimedRoutineUtils::WaitForEndOfFrame([&] {
        log.push_back("end of frame");
        calledFrame = Time::frameCount();
    }));
    // Start alone must not call back; the routine has to wait for the frame to run.
    EXPECT_TRUE(log.empty());
    StepFrames(2);

    // The callback falls between the late updates of two frames, so it comes after the first
    // frame's work and before the next frame's.
    EXPECT_EQ(log, (std::vector<std::string>{"late update", "end of frame", "late update"}));
    // Between steps frameCount already names the frame about to run, so the end of the first
    // stepped frame still has the number read before the start.
    EXPECT_EQ(calledFrame, startFrame);
}

TEST_F(TimedRoutineUtilsTest, DelayStretchesWithTheTimeScaleButDelayRealtimeDoesNot)
{
    // Game time now runs at a fifth of real time, so a scaled delay of 1 s takes about 5 s, or 300
    // frames. The waits below go 0.1 s past each due time to leave room for the starting frame.
    Time::SetTimeScale(0.2f);
    bool scaledDone = false;
    bool realtimeDone = false;
    Start(TimedRoutineUtils::Delay(1.0f, [&] { scaledDone = true; }));
    Start(TimedRoutineUtils::DelayRealtime(1.0f, [&] { realtimeDone = true; }));

    // 1.1 s of real time is 0.22 s of game time.
    StepFrames(66);
    EXPECT_TRUE(realtimeDone);
    EXPECT_FALSE(scaledDone);
    // 5.1 s of real time is 1.02 s of game time.
    StepFrames(240);
    EXPECT_TRUE(scaledDone);
}

TEST_F(TimedRoutineUtilsTest, RotateWithSpeedTwoAppliesTheStartPoseAtOnceAndTakesHalfASecond)
{
    Transform* turned = GameObject::Create("turned")->transform();
    // ease(0) = 0.5, so the pose applied at once is already halfway.
    const AnimationCurve halfwayAtStart = AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.0f);
    std::vector<Vector3> reported;
    int64_t finishedFrame = -1;
    const int64_t startFrame = Time::frameCount();

    // The number after the angles is a speed, not a duration: progress grows by speed times frame
    // time, so 2 completes the turn in 1/2 s.
    Start(TimedRoutineUtils::Rotate(
        turned, Vector3(0.0f, 90.0f, 0.0f), 2.0f, halfwayAtStart, [&](Vector3 e) { reported.push_back(e); },
        [&] { finishedFrame = Time::frameCount(); }));

    // Checked before any frame is stepped. Unlike MoveTo, whose first step is already one frame
    // along, Rotate begins at t = 0, and here that gives half of 90 degrees.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].y, 45.0f, 1e-3f);
    EXPECT_EQ(turned->rotation(), Quaternion::Euler(0.0f, 45.0f, 0.0f));

    StepUntil([&] { return finishedFrame >= 0; });
    // t grows by 2/60 a frame and reaches 1 after 30 frames, half a second.
    EXPECT_EQ(finishedFrame, startFrame + 30);
    EXPECT_EQ(turned->rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f));
}

TEST_F(TimedRoutineUtilsTest, RotateToTurnsInItsOwnSpaceAndReportsAnglesFrom0To360)
{
    // The parent is turned by 90 degrees of yaw, so world and local targets differ.
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    struct Row
    {
        const char* name = nullptr;
        bool local = false;
        Quaternion expectedWorld;
        Quaternion expectedLocal;
    };
    // Both rows use a target yaw of -90 under a parent yaw of 90. Taken as world, the local yaw
    // must be -90 - 90 = -180, the same turn as 180; taken as local, the world yaw is 90 - 90 = 0,
    // the identity.
    const Row rows[] = {
        {"RotateTo", false, Quaternion::Euler(0.0f, -90.0f, 0.0f), Quaternion::Euler(0.0f, 180.0f, 0.0f)},
        {"RotateToLocal", true, Quaternion::identity(), Quaternion::Euler(0.0f, -90.0f, 0.0f)},
    };
    const Vector3 target(0.0f, -90.0f, 0.0f);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Transform* turned = GameObject::Create("turned", parent)->transform();
        std::vector<Vector3> reported;
        bool finished = false;
        auto report = [&](Vector3 e) { reported.push_back(e); };
        auto finish = [&] { finished = true; };
        Start(
            row.local
                ? TimedRoutineUtils::RotateToLocal(turned, target, 0.5f, VQEase::IN_OUT_QUAD, report, finish)
                : TimedRoutineUtils::RotateTo(turned, target, 0.5f, VQEase::IN_OUT_QUAD, report, finish));
        StepUntil([&] { return finished; });

        ASSERT_TRUE(finished);
        // q and -q are the same turn.
        EXPECT_NEAR(Quaternion::Angle(turned->rotation(), row.expectedWorld), 0.0f, 0.01f);
        EXPECT_NEAR(Quaternion::Angle(turned->localRotation(), row.expectedLocal), 0.0f, 0.01f);
        // Angles are reported in the space the routine turns in. Both rows therefore end on 270,
        // even though the local one finishes at a world yaw of 0.
        for (const Vector3& e : reported)
        {
            EXPECT_GE(e.y, 0.0f);
            EXPECT_LT(e.y, 360.0f);
        }
        // -90 reads as 270.
        EXPECT_NEAR(reported.back().y, 270.0f, 1e-3f);
    }
}

TEST_F(TimedRoutineUtilsTest, PositionalRoutinesEndOnTheirValueInTheirSpace)
{
    // Under a parent at (10, 0, 0) with scale 2, local (-3, 0, 0) is world (4, 0, 0).
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    parent->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    const Vector3 end(4.0f, 0.0f, 0.0f);
    struct Row
    {
        const char* name = nullptr;
        // A factory and not a finished routine, because the transform it drives is created anew
        // for each row inside the loop.
        std::function<Routine(Transform*, TimedRoutineUtils::Callback)> make;
        Vector3 localPosition;
        Vector3 localScale;
    };
    // Each row also lists the value its routine should leave alone: the moves keep a scale of one
    // and ScaleTo keeps the local position at zero. MoveTo and MoveToLocal get the same end point,
    // so only the space they work in explains their different local positions.
    const Row rows[] = {
        {"MoveTo",
         [&](Transform* t, TimedRoutineUtils::Callback done) {
             return TimedRoutineUtils::MoveTo(t, Vector3::zero(), end, 0.5f, VQEase::OUT_QUAD, {}, done);
         },
         Vector3(-3.0f, 0.0f, 0.0f), Vector3::one()},
        {"MoveToLocal",
         [&](Transform* t, TimedRoutineUtils::Callback done) {
             return TimedRoutineUtils::MoveToLocal(t, Vector3::zero(), end, 0.5f, VQEase::OUT_QUAD, {}, done);
         },
         end, Vector3::one()},
        {"ScaleTo",
         [&](Transform* t, TimedRoutineUtils::Callback done) {
             return TimedRoutineUtils::ScaleTo(t, Vector3::one(), Vector3(3.0f, 3.0f, 3.0f), 0.5f,
                                               VQEase::LINEAR, {}, done);
         },
         Vector3::zero(), Vector3(3.0f, 3.0f, 3.0f)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Transform* moved = GameObject::Create("moved", parent)->transform();
        bool finished = false;
        Start(row.make(moved, [&] { finished = true; }));
        StepUntil([&] { return finished; });

        ASSERT_TRUE(finished);
        EXPECT_EQ(moved->localPosition(), row.localPosition);
        EXPECT_EQ(moved->localScale(), row.localScale);
    }
}

TEST_F(TimedRoutineUtilsTest, ColourRoutinesRecolourTheirTargetThroughAllFourChannels)
{
    const Color start(0.0f, 0.0f, 0.0f, 0.0f);
    const Color end(1.0f, 0.5f, 0.25f, 1.0f);
    auto* graphic = GameObject::Create("graphic")->AddComponent<engine::Graphic>();
    auto* sprite = GameObject::Create("sprite")->AddComponent<engine::SpriteRenderer>();
    auto material = std::make_shared<engine::Material>("tint");
    auto* renderer = GameObject::Create("renderer")->AddComponent<engine::Renderer>();
    const auto shared = std::make_shared<engine::Material>("shared");
    renderer->SetSharedMaterial(shared);
    Color lastReported;

    using Callback = TimedRoutineUtils::Callback;
    using ColourCallback = TimedRoutineUtils::ColourCallback;
    struct Row
    {
        const char* name = nullptr;
        // Takes the callbacks as arguments so that one loop can attach the same recording code to
        // routines with different parameter lists.
        std::function<Routine(ColourCallback, Callback)> make;
        std::function<Color()> read; // the target's colour
    };
    const Row rows[] = {
        {"LerpColour",
         [&](ColourCallback report, Callback done) {
             return TimedRoutineUtils::LerpColour(start, end, 1.0f, report, VQEase::LINEAR, done);
         },
         [&] { return lastReported; }},
        {"LerpGraphicColour",
         [&](ColourCallback report, Callback done) {
             return TimedRoutineUtils::LerpGraphicColour(graphic, start, end, 1.0f, VQEase::LINEAR, report,
                                                         done);
         },
         [&] { return graphic->color(); }},
        {"LerpSpriteColour",
         [&](ColourCallback report, Callback done) {
             return TimedRoutineUtils::LerpSpriteColour(sprite, start, end, 1.0f, VQEase::LINEAR, report,
                                                        done);
         },
         [&] { return sprite->color(); }},
        {"LerpMaterialColour",
         [&](ColourCallback report, Callback done) {
             return TimedRoutineUtils::LerpMaterialColour(material, start, end, 1.0f, VQEase::LINEAR, report,
                                                          done);
         },
         [&] { return material->color(); }},
        {"LerpRendererColour",
         [&](ColourCallback report, Callback done) {
             return TimedRoutineUtils::LerpRendererColour(renderer, start, end, 1.0f, VQEase::LINEAR, report,
                                                          done);
         },
         [&] { return renderer->material()->color(); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<Color> reported;
        bool finished = false;
        bool reportMatchesTarget = true;
        Start(row.make(
            [&](Color c) {
                // Stored before read() is called below: LerpColour has no target object, so its
                // row reads this variable and would otherwise see the previous colour.
                lastReported = c;
                reported.push_back(c);
                // Compares inside the callback, which requires the target to be recoloured before
                // the report is made. The && keeps an earlier mismatch from being hidden by later
                // matches.
                reportMatchesTarget = reportMatchesTarget && row.read() == c;
            },
            [&] { finished = true; }));
        StepUntil([&] { return finished; });

        ASSERT_TRUE(finished);
        EXPECT_TRUE(reportMatchesTarget);
        // One frame of progress over 1 s is 1/60 of the way, alpha included.
        ExpectColour(reported.front(), Color::LerpUnclamped(start, end, FRAME));
        ExpectColour(row.read(), end);
    }
    // The renderer animated its own copy; the material it was given is untouched.
    EXPECT_NE(renderer->sharedMaterial(), shared);
    ExpectColour(shared->color(), Color::white());
}

TEST_F(TimedRoutineUtilsTest, LerpAlphaOnAGraphicKeepsTheColourItHadWhenCreated)
{
    auto* graphic = GameObject::Create("graphic")->AddComponent<engine::Graphic>();
    const Color created(1.0f, 0.5f, 0.25f, 1.0f);
    graphic->SetColor(created);
    bool finished = false;
    bool rgbKept = true;
    // Creating and starting are kept apart here, so a colour captured at creation can be told from
    // one captured at the start.
    Routine fade =
        TimedRoutineUtils::LerpAlpha(graphic, 1.0f, 0.0f, 0.5f, VQEase::LINEAR, {}, [&] { finished = true; });
    // Changes after creation, before and during the fade, do not reach it.
    graphic->SetColor(Color::black());
    Start(std::move(fade));
    graphic->SetColor(Color::green());
    // Started between frames, the routine waits out the next frame; from then on every step but the
    // finishing one writes the created colour over the green.
    for (int frame = 0; frame < 600 && !finished; ++frame)
    {
        // Painted green again before each step, so the created colour can be seen afterwards only
        // if the routine wrote it in that step.
        graphic->SetColor(Color::green());
        m_world.Step(FRAME);
        const Color c = graphic->color();
        // Frame 0 still shows the green, as the routine has not moved yet, and the finishing frame
        // need not rewrite the colour, so both are left out. The comparison is exact because red,
        // green and blue are carried over, not interpolated.
        if (frame > 0 && !finished)
            rgbKept = rgbKept && c.r == created.r && c.g == created.g && c.b == created.b;
    }

    ASSERT_TRUE(finished);
    EXPECT_TRUE(rgbKept);
}

TEST_F(TimedRoutineUtilsTest, OtherAlphaFormsFadeOnlyTheAlpha)
{
    const Color rgb(0.2f, 0.4f, 0.6f, 1.0f);
    auto material = std::make_shared<engine::Material>("tint");
    material->SetColor(rgb);
    auto* renderer = GameObject::Create("renderer")->AddComponent<engine::Renderer>();
    // The renderer gets a clone, so the fade in the material row cannot reach the renderer row.
    renderer->SetSharedMaterial(material->Clone());
    auto* group = GameObject::Create("group")->AddComponent<engine::CanvasGroup>();
    Color lastReported;

    using Callback = TimedRoutineUtils::Callback;
    struct Row
    {
        const char* name = nullptr;
        std::function<Routine(Callback)> make;
        // A canvas group has no colour, just an alpha. Its row fills in the expected red, green
        // and blue, so only the alpha is tested there.
        std::function<Color()> read;
    };
    const Row rows[] = {
        {"colour",
         [&](Callback done) {
             return TimedRoutineUtils::LerpAlpha(
                 rgb, 1.0f, 0.25f, 0.5f, [&](Color c) { lastReported = c; }, VQEase::IN_SINE, done);
         },
         [&] { return lastReported; }},
        {"material",
         [&](Callback done) {
             return TimedRoutineUtils::LerpAlpha(material, 1.0f, 0.25f, 0.5f, VQEase::IN_SINE, {}, done);
         },
         [&] { return material->color(); }},
        {"renderer",
         [&](Callback done) {
             return TimedRoutineUtils::LerpAlpha(renderer, 1.0f, 0.25f, 0.5f, VQEase::IN_SINE, {}, done);
         },
         [&] { return renderer->material()->color(); }},
        {"canvas group",
         [&](Callback done) {
             return TimedRoutineUtils::LerpAlpha(group, 1.0f, 0.25f, 0.5f, VQEase::IN_SINE, {}, done);
         },
         [&] { return Color(rgb.r, rgb.g, rgb.b, group->alpha()); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        bool finished = false;
        Start(row.make([&] { finished = true; }));
        StepUntil([&] { return finished; });

        ASSERT_TRUE(finished);
        ExpectColour(row.read(), Color(rgb.r, rgb.g, rgb.b, 0.25f));
    }
}

TEST_F(TimedRoutineUtilsTest, ZeroDurationAppliesOneFullStepAndEndsInTheNextFrame)
{
    // At time scale 0 the frame time is 0 as well, so progress would be 0 / 0.
    const float timeScales[] = {1.0f, 0.0f};
    for (const float timeScale : timeScales)
    {
        SCOPED_TRACE(timeScale);
        Time::SetTimeScale(timeScale);
        // Runs one frame at the new scale, so that the routine's first step sees a frame time of
        // that scale.
        StepFrames(1);
        std::vector<float> values;
        int64_t finishedFrame = -1;
        const int64_t startFrame = Time::frameCount();

        const engine::RoutineHandle handle = Start(TimedRoutineUtils::LerpFloat(
            0.0f, 10.0f, 0.0f, [&](float v) { values.push_back(v); },
            [&] { finishedFrame = Time::frameCount(); }));
        StepFrames(3);

        ASSERT_EQ(values.size(), 1u);
        // Dividing by a duration of 0 gives infinity at scale 1 and NaN at scale 0. Both have to
        // count as full progress, so the single value is the end value 10.
        EXPECT_EQ(values[0], 10.0f);
        // At scale 0 the elapsed time stays 0 and never gets past a duration of 0, so a routine
        // that waited for that alone would run for ever.
        EXPECT_EQ(finishedFrame, startFrame + 1);
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(TimedRoutineUtilsTest, UnscaledTimeAdvancesWhileTheGameIsPaused)
{
    Time::SetTimeScale(0.0f);
    // Lets a paused frame pass, so that the scaled row's first step sees a frame time of 0.
    StepFrames(1);
    struct Row
    {
        bool unscaledTime = false;
        bool arrives = false;
    };
    const Row rows[] = {{true, true}, {false, false}};
    const Vector3 end(1.0f, 2.0f, 3.0f);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.unscaledTime ? "unscaled" : "scaled");
        // Lies outside the range of the lerp, so a reported zero can be told from no report at
        // all.
        Vector3 last(-1.0f, -1.0f, -1.0f);
        bool finished = false;
        Start(TimedRoutineUtils::LerpVector(
            Vector3::zero(), end, 0.5f, [&](Vector3 v) { last = v; }, VQEase::LINEAR,
            [&] { finished = true; }, true, row.unscaledTime));
        // 60 frames are 1 s of unscaled time, twice the duration.
        StepFrames(60);

        EXPECT_EQ(finished, row.arrives);
        // The paused routine still reports, but with progress 0, so the last value is the start
        // value and not the initial -1.
        EXPECT_EQ(last, row.arrives ? end : Vector3::zero());
    }
}

TEST_F(TimedRoutineUtilsTest, DeactivatingTheHostEndsTheRoutineWithoutTheFinishedCall)
{
    std::vector<float> values;
    bool finished = false;
    const engine::RoutineHandle handle = Start(TimedRoutineUtils::LerpFloat(
        0.0f, 10.0f, 1.0f, [&](float v) { values.push_back(v); }, [&] { finished = true; }));
    StepFrames(10);
    const size_t stepsBefore = values.size();

    m_hostObject->SetActive(false);
    // The routine ends with the deactivation itself, before another frame is stepped.
    EXPECT_FALSE(handle.IsRunning());
    m_hostObject->SetActive(true);
    // Two seconds are twice the duration, so a routine that resumed when the host became active
    // again would add values and finish.
    StepFrames(120);

    EXPECT_EQ(values.size(), stepsBefore);
    EXPECT_FALSE(finished);
}

TEST_F(TimedRoutineUtilsTest, DestroyedTargetEndsTheRoutineWithoutTheFinishedCall)
{
    GameObject* moved = GameObject::Create("moved");
    int steps = 0;
    bool finished = false;
    const engine::RoutineHandle handle = Start(TimedRoutineUtils::MoveTo(
        moved->transform(), Vector3::zero(), Vector3::one(), 1.0f, VQEase::LINEAR, [&](Vector3) { ++steps; },
        [&] { finished = true; }));
    StepFrames(5);
    const int stepsBefore = steps;

    // The host stays alive and active, so here it is the loss of the target that has to end the
    // routine.
    engine::Object::Destroy(moved);
    // Again twice the duration: a routine that outlived its target would have reached the finished
    // call by then.
    StepFrames(120);

    EXPECT_EQ(steps, stepsBefore + 1); // the destroy lands after that frame's step
    EXPECT_FALSE(finished);
    EXPECT_FALSE(handle.IsRunning());
}
