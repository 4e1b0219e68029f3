/*
 * Checks mixer groups, snapshots and exposed parameters, and the decibel arithmetic beneath them.
 * Most tests start from one small mixer in which Music and SFX hang below Master, then read a
 * group's own volume in decibels or its gain multiplied through its parents. Snapshots move the
 * volumes at once or over the frames a World steps, and a value set through an exposed parameter
 * covers the snapshot's value until it is cleared. Broken definitions must yield no mixer, plus a
 * message that says where the fault lies.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr float HALF_DB = -6.0206f; // 20 log10(0.5)

// Master > Music, Master > SFX; snapshots All (start) and Quiet (music silent).
std::shared_ptr<AudioMixer> GameMixer(float masterDb = 0.0f, float musicDb = 0.0f)
{
    std::string error;
    // A group is given by name, parent and volume, and the empty parent marks the master. All
    // lists no volumes, so under it the groups stand at the volumes defined here.
    auto mixer = AudioMixer::Create(
        "Mixer", {{"Master", "", masterDb}, {"Music", "Master", musicDb}, {"SFX", "Master", 0.0f}},
        {{"MusicVolume", "Music"}}, {{"All", {}}, {"Quiet", {{"Music", -80.0f}, {"Master", -20.0f}}}},
        &error);
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_NE(mixer, nullptr) << error;
    return mixer;
}

// The group's own setting in decibels, without Master's share; gain() is the one that includes the
// parents.
float MusicDb(const AudioMixer& mixer)
{
    return mixer.FindGroup("Music")->volume();
}

TEST(AudioFormat, DecibelsAndGainConvertBothWays)
{
    EXPECT_FLOAT_EQ(AudioFormat::DecibelsToGain(0.0f), 1.0f);
    EXPECT_NEAR(AudioFormat::DecibelsToGain(HALF_DB), 0.5f, 1e-5f);
    EXPECT_NEAR(AudioFormat::DecibelsToGain(20.0f), 10.0f, 1e-4f);
    // The scale ends at -80: the formula would give 0.0001, but the result must be exactly zero,
    // and zero gain converts back to -80 instead of minus infinity.
    EXPECT_EQ(AudioFormat::DecibelsToGain(-80.0f), 0.0f);
    EXPECT_NEAR(AudioFormat::GainToDecibels(0.5f), HALF_DB, 1e-4f);
    EXPECT_EQ(AudioFormat::GainToDecibels(0.0f), -80.0f);
}

TEST(AudioMixer, GroupGainsMultiplyDownFromTheMaster)
{
    struct Case
    {
        float masterDb, musicDb, expected;
    };
    // Gains multiply, so two halvings give 0.25. A silent group stays silent whatever its child
    // adds: the last row raises Music to a gain of 2 under a Master at zero.
    const Case cases[] = {{0.0f, 0.0f, 1.0f},
                          {HALF_DB, 0.0f, 0.5f},
                          {HALF_DB, HALF_DB, 0.25f},
                          {0.0f, -80.0f, 0.0f},
                          {-80.0f, 6.0206f, 0.0f}};
    for (const Case& c : cases)
    {
        auto mixer = GameMixer(c.masterDb, c.musicDb);
        EXPECT_NEAR(mixer->FindGroup("Music")->gain(), c.expected, 1e-5f) << c.masterDb << " " << c.musicDb;
    }
}

TEST(AudioMixer, ASourceIsScaledByItsGroupChain)
{
    World world;
    auto mixer = GameMixer(HALF_DB, HALF_DB);
    AudioSource* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    source->SetOutputAudioMixerGroup(mixer->FindGroup("Music"));
    source->PlayOneShot(AudioClip::Create("c", 1, 48000, std::vector<float>(8, 0.8f)));
    std::vector<float> out(2);
    world.System<AudioSystem>().Mix(out.data(), 1);
    // 0.8 * 0.5 * 0.5 = 0.2, with the source itself at its default volume.
    EXPECT_NEAR(out[0], 0.2f, 1e-5f);
}

TEST(AudioMixer, GroupsAreFoundInDefinitionOrderByPath)
{
    auto mixer = GameMixer();
    std::vector<std::string> names;
    // An empty path matches every group; the order is that of the definition in GameMixer.
    for (const auto& group : mixer->FindMatchingGroups(""))
        names.push_back(group->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Master", "Music", "SFX"}));
    // Part of a path is enough: "Master/Mu" finds "Master/Music".
    ASSERT_EQ(mixer->FindMatchingGroups("Master/Mu").size(), 1u);
    EXPECT_EQ(mixer->FindMatchingGroups("Master/Mu")[0]->path(), "Master/Music");
    EXPECT_EQ(mixer->FindGroup("Music")->parent(), mixer->FindGroup("Master").get());
    EXPECT_TRUE(mixer->FindMatchingGroups("Voice").empty());
}

TEST(AudioMixer, ASnapshotTransitionIsLinearInDecibelsOverUnscaledTime)
{
    World world;
    world.System<AudioSystem>();
    auto mixer = GameMixer();
    mixer->FindSnapshot("Quiet")->TransitionTo(1.0f);
    // With a duration above zero the call only starts the transition; volumes begin to move when
    // the world steps.
    EXPECT_EQ(MusicDb(*mixer), 0.0f);
    Time::SetTimeScale(0.1f); // mixer time is real time
    // 30 frames are 0.5 s of real time. At the time scale of 0.1 they would count as 0.05 s, and
    // Music would be near -4 dB instead of -40.
    world.StepFrames(30, DT);
    // Half way from 0 to -80 dB and from 0 to -20 dB.
    EXPECT_NEAR(MusicDb(*mixer), -40.0f, 1e-3f);
    EXPECT_NEAR(mixer->FindGroup("Master")->volume(), -10.0f, 1e-3f);
    // Quiet says nothing about SFX, so it keeps its defined volume throughout.
    EXPECT_EQ(mixer->FindGroup("SFX")->volume(), 0.0f);
    EXPECT_TRUE(mixer->transitioning());
    // 61 frames in all, one more than a second needs, so rounding in the summed frame times can't
    // leave the transition just short of its end.
    world.StepFrames(31, DT);
    EXPECT_EQ(MusicDb(*mixer), -80.0f);
    EXPECT_FALSE(mixer->transitioning());
    EXPECT_EQ(mixer->currentSnapshot(), mixer->FindSnapshot("Quiet").get());
}

TEST(AudioMixer, AZeroSecondTransitionAppliesInsideTheCall)
{
    auto mixer = GameMixer();
    // No world exists in this test, so nothing but the call itself could apply the change.
    mixer->FindSnapshot("Quiet")->TransitionTo(0.0f);
    EXPECT_EQ(MusicDb(*mixer), -80.0f);
    mixer->FindSnapshot("All")->TransitionTo(0.0f);
    EXPECT_EQ(MusicDb(*mixer), 0.0f);
}

TEST(AudioMixer, AnExposedParameterHoldsAgainstSnapshotsUntilCleared)
{
    World world;
    world.System<AudioSystem>();
    auto mixer = GameMixer();
    // Starts at a value the parameter doesn't have, so reading 0 proves that GetFloat wrote it.
    float value = 1.0f;
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_EQ(value, 0.0f);
    ASSERT_TRUE(mixer->SetFloat("MusicVolume", -12.0f));
    // Quiet asks for -80 on Music, but the value set above still shows; Master has no such
    // override and follows the snapshot to -20.
    mixer->FindSnapshot("Quiet")->TransitionTo(0.0f);
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -12.0f);
    EXPECT_EQ(mixer->FindGroup("Master")->volume(), -20.0f);
    ASSERT_TRUE(mixer->ClearFloat("MusicVolume"));
    // Clearing uncovers what the current snapshot wants, -80, and not the 0 from the definition.
    EXPECT_EQ(MusicDb(*mixer), -80.0f);

    EXPECT_FALSE(mixer->SetFloat("Nope", 0.0f));
    EXPECT_FALSE(mixer->GetFloat("Nope", value));
    EXPECT_FALSE(mixer->ClearFloat("Nope"));
}

TEST(AudioMixer, BrokenSettingsAreRefusedWithWhereAndWhy)
{
    struct Case
    {
        std::vector<AudioMixerGroupSettings> groups;
        std::vector<AudioMixerExposedParameter> exposed;
        std::vector<AudioMixerSnapshotSettings> snapshots;
        std::string error;
    };
    // The numbers in the expected paths count from zero, so "/m_groups/1" is the second group.
    // Some texts are just the start of the message, which is why the check below searches for them
    // instead of comparing.
    const Case cases[] = {
        {{{"Master", "", 0}, {"Music", "Muzak", 0}}, {}, {}, "/m_groups/1/parent: no group named \"Muzak\""},
        {{{"Master", "Music", 0}}, {}, {}, "/m_groups/0/parent: the first group is the master"},
        {{{"Master", "", 0}, {"Master", "Master", 0}}, {}, {}, "/m_groups/1/name: there is already a group"},
        {{{"Master", "", 0}},
         {{"Vol", "Music"}},
         {},
         "/m_exposedParameters/0/group: no group named \"Music\""},
        {{{"Master", "", 0}}, {}, {{"All", {{"Music", 0}}}}, "/m_snapshots/0/volumes/0/group: no group"},
        {{{"Master", "", 0}},
         {},
         {{"All", {}}, {"All", {}}},
         "/m_snapshots/1/name: there is already a snapshot"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_EQ(AudioMixer::Create("Broken", c.groups, c.exposed, c.snapshots, &error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(AudioMixer, GroupsAndSnapshotsOutliveTheirMixerSafely)
{
    auto mixer = GameMixer();
    std::shared_ptr<AudioMixerGroup> music = mixer->FindGroup("Music");
    std::shared_ptr<AudioMixerSnapshot> quiet = mixer->FindSnapshot("Quiet");
    // Drops the last owner of the mixer. The group and snapshot live on through their own shared
    // pointers, and from here on they report no mixer.
    mixer.reset();
    EXPECT_EQ(music->audioMixer(), nullptr);
    EXPECT_EQ(quiet->audioMixer(), nullptr);
    quiet->TransitionTo(1.0f); // nothing to move
    EXPECT_FLOAT_EQ(music->gain(), 1.0f);
}

} // namespace
