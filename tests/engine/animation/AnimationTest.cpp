/*
 * Plays clips through an Animation component by stepping a world, then checks the pose, the play
 * state and the events received. The fixture puts the component and an event receiver on one door
 * object and gives it two clips built in code. Play starts or continues a clip, world steps
 * advance it, and reaching the end of a clip without loop stops and rewinds it while the pose
 * stays. The last test takes its clips from a prefab instead.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

using engine::Animation;
using engine::AnimationClip;

// Counts Creak calls across the whole namespace, so SetUp has to reset it for each test.
int s_doorEvents = 0;

class DoorSound : public engine::Behaviour
{
public:
    void Creak() { ++s_doorEvents; }
};

ENGINE_REGISTER_ANIMATION_EVENT(DoorSound, "AnimationTest.Creak", &DoorSound::Creak);

// A power of two, exact in binary: four steps add up to exactly 0.5, the length of Slide, so the
// end is reached on the fourth frame and not one later.
constexpr float DT = 0.125f;

// "Slide": 0.5 s, x 0 -> 2, an event at the end. "Spin": 1 s loop, scale x 1 -> 3.
std::vector<AnimationClip> Clips()
{
    // Slide comes first in the list, and Play without a name starts it. Its track sets neither
    // path nor property, so it moves the local position of the object that holds the component.
    AnimationClip slide;
    slide.name = "Slide";
    slide.length = 0.5f;
    slide.tracks.resize(1);
    slide.tracks[0].keys = {{0.0f, {0, 0, 0}}, {0.5f, {2, 0, 0}}};
    slide.events.resize(1);
    slide.events[0].time = 0.5f;
    slide.events[0].functionName = "AnimationTest.Creak";
    AnimationClip spin;
    spin.name = "Spin";
    spin.length = 1.0f;
    spin.loop = true;
    spin.tracks.resize(1);
    spin.tracks[0].property = engine::AnimationTrack::Property::LOCAL_SCALE;
    spin.tracks[0].keys = {{0.0f, {1, 1, 1}}, {1.0f, {3, 1, 1}}};
    return {slide, spin};
}

class AnimationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_doorEvents = 0;
        m_door = engine::GameObject::Create("Door");
        m_door->AddComponent<DoorSound>();
        // On the same object as DoorSound, so the clip's event finds Creak there.
        m_animation = m_door->AddComponent<Animation>();
        m_animation->SetClips(Clips());
    }
    float x() const { return m_door->transform()->localPosition().x; }

    engine::World m_world;
    engine::GameObject* m_door = nullptr;
    Animation* m_animation = nullptr;
};

TEST_F(AnimationTest, PlaysTheDefaultClipToItsEndAndStops)
{
    ASSERT_TRUE(m_animation->Play());
    EXPECT_TRUE(m_animation->IsPlaying("Slide"));
    m_world.StepFrames(2, DT);
    EXPECT_FLOAT_EQ(x(), 1.0f);
    m_world.StepFrames(2, DT);
    EXPECT_FLOAT_EQ(x(), 2.0f);
    EXPECT_FALSE(m_animation->isPlaying());
    EXPECT_EQ(s_doorEvents, 1);
    // Stopped at the end, rewound: the next Play starts over.
    EXPECT_FLOAT_EQ(m_animation->GetTime("Slide"), 0.0f);
    m_animation->Play();
    m_world.Step(DT);
    EXPECT_FLOAT_EQ(x(), 0.5f);
}

TEST_F(AnimationTest, PlayingTheSameClipGoesOnAndRewindStartsItOver)
{
    m_animation->Play("Slide");
    m_world.StepFrames(2, DT);
    // Playing the clip that is already running doesn't restart it: two steps before and one after
    // make 0.375 s, so x is 2 * 0.375 / 0.5 = 1.5. After Rewind, one step gives 0.5.
    m_animation->Play("Slide");
    m_world.Step(DT);
    EXPECT_FLOAT_EQ(x(), 1.5f);
    m_animation->Rewind();
    m_animation->Play();
    m_world.Step(DT);
    EXPECT_FLOAT_EQ(x(), 0.5f);
}

TEST_F(AnimationTest, ALoopingClipKeepsPlayingAndAnotherClipTakesOver)
{
    m_animation->Play("Spin");
    m_world.StepFrames(12, DT);
    // 1.5 s into a 1 s loop: halfway through the second pass.
    EXPECT_TRUE(m_animation->IsPlaying("Spin"));
    EXPECT_FLOAT_EQ(m_door->transform()->localScale().x, 2.0f);
    m_animation->Play("Slide");
    EXPECT_FALSE(m_animation->IsPlaying("Spin"));
    // A failed Play leaves the current clip running, as the next check shows.
    EXPECT_FALSE(m_animation->Play("Missing"));
    EXPECT_TRUE(m_animation->IsPlaying("Slide"));
}

TEST_F(AnimationTest, StopRewindsAndHolds)
{
    m_animation->Play("Slide");
    m_world.Step(DT);
    m_animation->Stop();
    // Long enough to have passed the end of Slide. Stop resets the clip's time but not the pose,
    // so x stays where one step left it, and the event at 0.5 s is not fired.
    m_world.StepFrames(4, DT);
    EXPECT_FALSE(m_animation->isPlaying());
    EXPECT_FLOAT_EQ(x(), 0.5f);
    EXPECT_FLOAT_EQ(m_animation->GetTime("Slide"), 0.0f);
    EXPECT_EQ(s_doorEvents, 0);
}

TEST(AnimationContent, ClipsComeFromThePrefab)
{
    engine::World world;
    // Mounted before the load, since Resources::Load takes a path and no world or database.
    engine::ContentDatabase::Mount(world, GRONDAL_FIXTURES_DIR "/animation");
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>("Prefabs/AnimatedHand");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* hand = engine::Instantiate(prefab);
    Animation* animation = hand->transform()->Find("Door")->gameObject()->GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    // m_playAutomatically is off in the prefab.
    EXPECT_FALSE(animation->isPlaying());
    ASSERT_TRUE(animation->Play());
    world.StepFrames(2, DT);
    EXPECT_FLOAT_EQ(animation->gameObject()->transform()->localPosition().x, 1.0f);
}

} // namespace
