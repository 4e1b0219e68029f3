/*
 * Plays clips through AudioSource and checks the exact samples that AudioSystem mixes from them.
 * Most tests create a source, start it and pull frames by hand through the fixture, so the mixer
 * advances by a known number of frames and no clock is involved. Where timing against the game
 * matters, the World is stepped instead and the voices move with unscaled frame time. Clips are
 * mostly constants or ramps: a constant shows the scaling directly, a ramp shows the position
 * being read.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr float DT = 1.0f / 60.0f;

// One mono clip of equal samples, so whatever differs from value in the mix comes from volume,
// overlap or silence. Its length in seconds is frames / frequency.
std::shared_ptr<AudioClip> Constant(float value, size_t frames, int frequency = 48000)
{
    return AudioClip::Create("constant", 1, frequency, std::vector<float>(frames, value));
}

class AudioSourceTest : public ::testing::Test
{
protected:
    // Gives the clip to a source on a new active object but doesn't call Play, so a test can set
    // volume, pitch or loop first. The object belongs to the world; the pointer is just a view of
    // it.
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip)
    {
        GameObject* object = GameObject::Create("Speaker");
        AudioSource* source = object->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }
    // Left channel of the next `frames` frames.
    std::vector<float> Left(size_t frames)
    {
        // Mixing moves the voices on, so a second call continues where the first one stopped
        // instead of hearing the same frames again.
        std::vector<float> out(frames * 2);
        audio().Mix(out.data(), frames);
        std::vector<float> left;
        for (size_t i = 0; i < frames; ++i)
            left.push_back(out[2 * i]);
        return left;
    }
    AudioSystem& audio() { return m_world.System<AudioSystem>(); }

    World m_world;
};

TEST_F(AudioSourceTest, VolumeScalesTheClip)
{
    AudioSource* source = MakeSource(Constant(0.8f, 100));
    source->SetVolume(0.5f);
    source->Play();
    const std::vector<float> left = Left(4);
    for (float sample : left)
        EXPECT_FLOAT_EQ(sample, 0.4f);
}

TEST_F(AudioSourceTest, PitchAndClipRateSetHowLongAClipPlays)
{
    struct Case
    {
        float pitch;
        int frequency;
        size_t expectedFrames;
    };
    // 480 clip frames advance pitch * frequency / 48000 per mix frame.
    const Case cases[] = {{1.0f, 48000, 480}, {2.0f, 48000, 240}, {0.5f, 48000, 960},
                          {1.0f, 24000, 960}, {3.0f, 48000, 160}, {1.5f, 96000, 160}};
    for (const Case& c : cases)
    {
        AudioSource* source = MakeSource(Constant(0.25f, 480, c.frequency));
        source->SetPitch(c.pitch);
        source->Play();
        // Longer than the longest case, 960 frames, so the end of the clip falls inside the
        // buffer.
        const std::vector<float> left = Left(2000);
        size_t sounding = 0;
        // The clip has no zero samples, so the first zero marks the end of the sound.
        while (sounding < left.size() && left[sounding] != 0.0f)
            ++sounding;
        EXPECT_EQ(sounding, c.expectedFrames) << "pitch " << c.pitch << " at " << c.frequency << " Hz";
        EXPECT_FALSE(source->isPlaying());
        Object::DestroyImmediate(source->gameObject());
    }
}

TEST_F(AudioSourceTest, ResamplingInterpolatesLinearlyAndHoldsTheLastFrame)
{
    // Samples 0, 0.1, ..., 0.9 at half speed: frame k reads position k / 2.
    std::vector<float> ramp;
    for (int i = 0; i < 10; ++i)
        ramp.push_back(0.1f * i);
    AudioSource* source = MakeSource(AudioClip::Create("ramp", 1, 48000, ramp));
    source->SetPitch(0.5f);
    source->Play();
    // Frame 18 reads position 9, the last sample; frame 19 has no right neighbour to blend with;
    // frame 20 reaches position 10, the end, and is silent.
    const std::vector<float> left = Left(21);
    for (int k = 0; k < 19; ++k)
        EXPECT_NEAR(left[k], 0.05f * k, 1e-6f) << k;
    EXPECT_NEAR(left[19], 0.9f, 1e-6f); // position 9.5: past the end it holds
    EXPECT_EQ(left[20], 0.0f);
}

TEST_F(AudioSourceTest, ALoopWrapsToTheStartAndInterpolatesAcrossTheSeam)
{
    AudioSource* source = MakeSource(AudioClip::Create("three", 1, 48000, {0.1f, 0.2f, 0.3f}));
    source->SetLoop(true);
    source->Play();
    const std::vector<float> left = Left(7);
    const float expected[] = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f};
    for (int i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(left[i], expected[i]) << i;
    EXPECT_TRUE(source->isPlaying());

    // Half speed: position 2.5 lies between the last frame and the first.
    source->SetPitch(0.5f);
    // Starts again from the beginning, so frame 5 reads position 5 * 0.5 = 2.5, halfway between
    // 0.3 and 0.1.
    source->Play();
    const std::vector<float> slow = Left(6);
    EXPECT_NEAR(slow[5], 0.2f, 1e-6f);
}

TEST_F(AudioSourceTest, StereoClipsKeepTheirChannelsAndMonoFeedsBoth)
{
    AudioSource* stereo = MakeSource(AudioClip::Create("stereo", 2, 48000, {0.1f, -0.2f, 0.1f, -0.2f}));
    AudioSource* mono = MakeSource(Constant(0.3f, 2));
    stereo->Play();
    mono->Play();
    std::vector<float> out(4);
    audio().Mix(out.data(), 2);
    // Left is 0.1 + 0.3 and right is -0.2 + 0.3: the mono sample is added unchanged to both sides.
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    EXPECT_FLOAT_EQ(out[1], 0.1f);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainSoundAndEachOther)
{
    AudioSource* source = MakeSource(Constant(0.1f, 1000));
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(Constant(0.2f, 2), 1.0f);
    source->PlayOneShot(Constant(0.2f, 4), 2.0f);
    // 0.5 * (0.1 + 0.2 + 2 * 0.2), then the first shot ends, then the second.
    const std::vector<float> left = Left(5);
    EXPECT_FLOAT_EQ(left[0], 0.35f);
    EXPECT_FLOAT_EQ(left[1], 0.35f);
    // The two-frame shot is over, leaving 0.5 * (0.1 + 0.4). From frame 4 on, the main sound is
    // alone at 0.05. The second shot's scale of 2 is applied in full, not cut to 1.
    EXPECT_FLOAT_EQ(left[2], 0.25f);
    EXPECT_FLOAT_EQ(left[3], 0.25f);
    EXPECT_FLOAT_EQ(left[4], 0.05f);
    EXPECT_EQ(audio().voiceCount(), 1u);

    // A new Play replaces the main sound but not a running one-shot.
    source->PlayOneShot(Constant(0.2f, 100));
    source->Play();
    // The new main sound plus the one-shot; a main sound that was not replaced would make three.
    EXPECT_EQ(audio().voiceCount(), 2u);
}

TEST_F(AudioSourceTest, TheSumIsClampedToFullScale)
{
    AudioSource* source = MakeSource(Constant(0.9f, 10));
    source->Play();
    source->PlayOneShot(Constant(0.9f, 10));
    // The sum would be 1.8.
    EXPECT_FLOAT_EQ(Left(1)[0], 1.0f);
}

TEST_F(AudioSourceTest, ASourceDestroyedWhilePlayingFallsSilentAndOthersPlayOn)
{
    AudioSource* doomed = MakeSource(Constant(0.5f, 48000));
    AudioSource* survivor = MakeSource(Constant(0.25f, 48000));
    doomed->Play();
    doomed->PlayOneShot(Constant(0.5f, 48000));
    survivor->Play();
    // Destroy takes effect when the world steps, so the step below is needed before counting. The
    // doomed source had two voices, its main sound and a one-shot, and both must go.
    Object::Destroy(doomed->gameObject());
    m_world.Step(DT);
    EXPECT_EQ(audio().voiceCount(), 1u);
    EXPECT_TRUE(survivor->isPlaying());
    EXPECT_FLOAT_EQ(Left(1)[0], 0.25f);
}

TEST_F(AudioSourceTest, AClipReleasedWhilePlayingStillPlays)
{
    AudioSource* source = MakeSource(Constant(0.5f, 100));
    source->Play();
    // The source held the last reference this test knows of, so the playing voice has to keep the
    // samples alive by itself.
    source->SetClip(nullptr);
    EXPECT_FLOAT_EQ(Left(1)[0], 0.5f);
}

TEST_F(AudioSourceTest, ADelayInLegacySamplesWaitsAtTheMixRate)
{
    AudioSource* source = MakeSource(Constant(0.5f, 10));
    source->Play(441); // 10 ms at 44.1 kHz = 480 mix frames
    // A source waiting out its delay already counts as playing.
    EXPECT_TRUE(source->isPlaying());
    const std::vector<float> left = Left(481);
    // The last frame of the delay; the next one is the first of the clip.
    EXPECT_EQ(left[479], 0.0f);
    EXPECT_FLOAT_EQ(left[480], 0.5f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn)
{
    AudioSource* source = MakeSource(Constant(0.5f, 4800));
    source->Play();
    // 2400 frames are 0.05 s. The 100 frames mixed during the pause must not move the place, so
    // time() still reads 0.05 below.
    Left(2400);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Left(100)[0], 0.0f);
    EXPECT_FLOAT_EQ(source->time(), 0.05f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(Left(1)[0], 0.5f);
}

TEST_F(AudioSourceTest, TimeSetsWhereTheNextPlayStarts)
{
    std::vector<float> ramp;
    // Each sample is its own position divided by 4800, so a mixed value tells where the voice was
    // reading.
    for (int i = 0; i < 4800; ++i)
        ramp.push_back(i / 4800.0f);
    AudioSource* source = MakeSource(AudioClip::Create("ramp", 1, 48000, ramp));
    source->SetTime(0.05f);
    source->Play();
    // 0.05 s is frame 2400 of 4800, whose sample is 0.5.
    EXPECT_NEAR(Left(1)[0], 0.5f, 1e-6f);
    // Set while playing, the time moves the running sound as well, and reads back at once.
    source->SetTime(0.025f);
    EXPECT_NEAR(source->time(), 0.025f, 1e-6f);
}

TEST_F(AudioSourceTest, MuteAndTheListenerSilenceWithoutStopping)
{
    AudioSource* source = MakeSource(Constant(0.5f, 100));
    source->Play();
    source->SetMute(true);
    EXPECT_EQ(Left(1)[0], 0.0f);
    EXPECT_TRUE(source->isPlaying());
    source->SetMute(false);
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Left(1)[0], 0.25f);
    // The listener's volume and pause are set through static calls and reach beyond this source,
    // so each is put back after its check.
    AudioListener::SetVolume(1.0f);

    AudioListener::SetPause(true);
    EXPECT_EQ(Left(1)[0], 0.0f);
    // Lets this source through although the listener is still paused.
    source->SetIgnoreListenerPause(true);
    EXPECT_FLOAT_EQ(Left(1)[0], 0.5f);
    AudioListener::SetPause(false);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops)
{
    GameObject* object = GameObject::Create("Music");
    // Inactive while the source is added and given its clip, so that activation below is what
    // starts it. Starting and stopping both happen inside SetActive, with no step in between.
    object->SetActive(false);
    AudioSource* source = object->AddComponent<AudioSource>();
    source->SetClip(Constant(0.5f, 48000));
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, ADisabledSourceRefusesToPlayWithAWarning)
{
    AudioSource* source = MakeSource(Constant(0.5f, 100));
    source->SetEnabled(false);
    LogCapture log;
    source->Play();
    source->PlayOneShot(Constant(0.5f, 100));
    EXPECT_FALSE(source->isPlaying());
    // Play and PlayOneShot are each refused with a warning of their own.
    EXPECT_EQ(log.Count("can not play a disabled audio source"), 2u);
}

TEST_F(AudioSourceTest, PlaybackRunsInRealTimeWhateverTheTimeScale)
{
    // The null backend advances voices by unscaled frame time: 0.5 s of
    // clip ends after 30 frames of 1/60 s even in slow motion.
    AudioSource* source = MakeSource(Constant(0.5f, 24000));
    source->Play();
    Time::SetTimeScale(0.2f);
    m_world.StepFrames(29, DT);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 29.0f / 60.0f, 1e-4f);
    // The clip's end falls on the first of these frames; the second leaves room for rounding.
    m_world.StepFrames(2, DT);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayClipAtPointPlaysOnATemporaryObjectThatGoesAway)
{
    AudioSource::PlayClipAtPoint(Constant(0.5f, 4800), Vector3(1.0f, 2.0f, 3.0f), 0.5f);
    GameObject* object = GameObject::Find("One shot audio");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->transform()->position(), Vector3(1.0f, 2.0f, 3.0f));
    // 0.5 from the clip times 0.5 from the call. The object's distance from the origin doesn't
    // lower the level here.
    EXPECT_FLOAT_EQ(Left(1)[0], 0.25f);
    // The clip needs six frames; the two extra ones leave time to notice the end and remove the
    // object.
    m_world.StepFrames(8, DT); // 0.1 s of clip
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

} // namespace
