/*
 * Checks how a track turns a time into a vector, how a clip maps playback time onto its own
 * length, and which events a step of playback crosses. Tracks, clips and events are built in code
 * here, without content or a world. The times handed to CrossEvents run on past the clip's length,
 * and the loop flag decides whether they wrap or hold. The callback's return value decides whether
 * dispatch goes on to the next event.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/ClipPlayer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::AnimationClip;
using engine::AnimationEvent;
using engine::AnimationTrack;
using engine::Vector3;

// Sets nothing but the keys, so path, property and curves stay at their defaults.
AnimationTrack Linear(std::vector<engine::AnimationKey> keys)
{
    AnimationTrack track;
    track.keys = std::move(keys);
    return track;
}

TEST(AnimationTrack, KeysAreJoinedByStraightLinesAndHeldOutside)
{
    const AnimationTrack track = Linear({{0.0f, {0, 0, 0}}, {1.0f, {2, 4, -2}}, {2.0f, {2, 0, 0}}});
    struct Case
    {
        float time;
        Vector3 expected;
    };
    for (const Case& c : {Case{-1.0f, {0, 0, 0}}, Case{0.25f, {0.5f, 1, -0.5f}}, Case{1.0f, {2, 4, -2}},
                          Case{1.5f, {2, 2, -1}}, Case{9.0f, {2, 0, 0}}})
    {
        // The second argument is the value for axes the track doesn't drive. The 7s match no
        // expected value, so a keyed track that let the fallback through would fail.
        const Vector3 value = track.Evaluate(c.time, {7, 7, 7});
        EXPECT_FLOAT_EQ(value.x, c.expected.x) << "t=" << c.time;
        EXPECT_FLOAT_EQ(value.y, c.expected.y) << "t=" << c.time;
        EXPECT_FLOAT_EQ(value.z, c.expected.z) << "t=" << c.time;
    }
}

TEST(AnimationTrack, TwoKeysAtOneTimeJump)
{
    // At 0.25 the value is halfway from 1st to 2nd key, 0.5. At exactly 0.5 the later of the two
    // equal-time keys wins, giving 5 and not 1.
    const AnimationTrack track =
        Linear({{0.0f, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {0.5f, {5, 0, 0}}, {1.0f, {5, 0, 0}}});
    EXPECT_FLOAT_EQ(track.Evaluate(0.25f, {}).x, 0.5f);
    EXPECT_FLOAT_EQ(track.Evaluate(0.5f, {}).x, 5.0f);
}

TEST(AnimationTrack, CurvesShapeTheirAxesAndLeaveTheOthers)
{
    AnimationTrack track;
    // A curve drives y alone: halfway from 1 to 3 is 2, while x and z hand back the fallback 7.
    track.y = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
    const Vector3 value = track.Evaluate(0.5f, {7, 7, 7});
    EXPECT_FLOAT_EQ(value.x, 7.0f);
    EXPECT_FLOAT_EQ(value.y, 2.0f);
    EXPECT_FLOAT_EQ(value.z, 7.0f);
}

TEST(AnimationClip, LocalTimeWrapsLoopsAndHoldsTheEnd)
{
    AnimationClip clip;
    clip.length = 0.5f;
    // Without loop, 0.75 is held at the length, 0.5. With loop, one length is taken off, leaving
    // 0.25.
    EXPECT_FLOAT_EQ(clip.LocalTime(0.75f), 0.5f);
    clip.loop = true;
    EXPECT_FLOAT_EQ(clip.LocalTime(0.75f), 0.25f);
    EXPECT_FLOAT_EQ(clip.LocalTime(-1.0f), 0.0f);
}

AnimationEvent At(float time, std::string name)
{
    AnimationEvent event;
    event.time = time;
    event.functionName = std::move(name);
    return event;
}

// Collects event times in firing order, so the cases check order as well as membership. Returning
// true keeps the dispatch going.
std::vector<float> Crossed(const AnimationClip& clip, float from, float to, bool includeFrom)
{
    std::vector<float> times;
    engine::ClipPlayer::CrossEvents(clip, from, to, includeFrom, [&](const AnimationEvent& event) {
        times.push_back(event.time);
        return true;
    });
    return times;
}

TEST(ClipPlayer, EventsFireOnceWhenPlaybackReachesThem)
{
    AnimationClip clip;
    clip.length = 1.0f;
    clip.events = {At(0.0f, "Start"), At(0.5f, "Mid"), At(1.0f, "End")};
    struct Case
    {
        bool loop;
        float from;
        float to;
        bool includeFrom;
        std::vector<float> expected;
    };
    // A step covers (from, to], with `from` itself counted if includeFrom is set. For the long
    // looping step from 0.25 to 2.75, the first pass gives 0.5 and 1.0, the second 0.0, 0.5 and
    // 1.0, and the third 0.0 and 0.5.
    const Case cases[] = {
        {false, 0.0f, 0.25f, true, {0.0f}},        // entering fires the start
        {false, 0.0f, 0.0f, true, {0.0f}},         // even a step of no time
        {false, 0.0f, 0.25f, false, {}},           // later steps exclude `from`
        {false, 0.25f, 0.5f, false, {0.5f}},       // reaching 0.5 fires it
        {false, 0.5f, 0.75f, false, {}},           //
        {false, 0.75f, 1.5f, false, {1.0f}},       // reaching the end fires the end
        {false, 1.5f, 2.5f, false, {}},            // held past the end: nothing more
        {true, 0.75f, 1.25f, false, {1.0f, 0.0f}}, // end of one pass, start of the next
        {true, 0.25f, 2.75f, false, {0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f}}, // a long step: every pass
        {true, 0.5f, 0.5f, false, {}},                                           // no time, no events
    };
    for (const Case& c : cases)
    {
        clip.loop = c.loop;
        EXPECT_EQ(Crossed(clip, c.from, c.to, c.includeFrom), c.expected)
            << "loop " << c.loop << " (" << c.from << ", " << c.to << "]";
    }
}

TEST(ClipPlayer, AStoppedDispatchFiresNothingMore)
{
    AnimationClip clip;
    clip.events = {At(0.1f, "A"), At(0.2f, "B")};
    int calls = 0;
    // Both events lie within (0, 1], but the first callback returns false, so B is not called and
    // CrossEvents itself returns false to tell its caller.
    const bool carriedOn =
        engine::ClipPlayer::CrossEvents(clip, 0.0f, 1.0f, false, [&](const AnimationEvent&) {
            ++calls;
            return false;
        });
    EXPECT_FALSE(carriedOn);
    EXPECT_EQ(calls, 1);
}

TEST(ClipPlayer, AMissingTrackObjectIsSkipped)
{
    // Bound without a hierarchy: every track's object is missing.
    AnimationClip clip;
    clip.tracks.push_back(Linear({{0.0f, {1, 1, 1}}}));
    engine::ClipPlayer player;
    player.Bind(&clip, nullptr);
    // There is no result to compare: the test passes if Apply returns despite the null hierarchy.
    player.Apply(0.0f, 1.0f);
    SUCCEED();
}

} // namespace
