/*
 * Drives the AudioManager of a running service set and checks its results on the engine's audio
 * sources, the mixer snapshot, the stored settings and the delivered analytics. Most tests take
 * one Step first, then start clips or fades and advance the world by whole 0.05 s frames, so the
 * expected volumes and callback counts can be worked out by hand. One test mixes real samples to
 * measure loudness, and the last uses a manager with no delegate.
 */
#include "AudioRun.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "services/audio/AudioChannel.h"
#include "services/facade/Tarvo.h"
#include "services/store/BucketAudio.h"

#include <algorithm>

using services_test::AudioRun;
using services_test::Tone;
using VQAudio::AudioManager;
using VQCore::SaveData::BucketAudio;

namespace {

// Mixes the given time of sound and returns its largest absolute sample. The buffer holds two
// floats per frame, while Mix takes a frame count: 0.5 s is 24000 frames, so 48000 floats. Mixing
// moves playback on, so a second call hears what follows.
float Peak(engine::AudioSystem& system, float seconds)
{
    std::vector<float> out(static_cast<size_t>(48000 * seconds) * 2);
    system.Mix(out.data(), out.size() / 2);
    float peak = 0.0f;
    for (float s : out)
        peak = std::max(peak, std::abs(s));
    return peak;
}

} // namespace

using AudioManagerTest = AudioRun;

TEST_F(AudioManagerTest, AFreshInstallHasMusicAndEffectsOnAndTheAllSnapshot)
{
    Step();
    EXPECT_TRUE(audio().MusicEnabled());
    EXPECT_TRUE(audio().SFXEnabled());
    EXPECT_EQ(snapshot(), "All");
    ASSERT_EQ(audio().channelCount(), 3);
    // The names carry the channel index; tests that pass a bare 1 mean the music channel.
    EXPECT_EQ(audio().GetChannel(AudioManager::CHANNEL_MASTER)->gameObject()->name(), "Master Channel (0)");
    EXPECT_EQ(audio().GetChannel(AudioManager::CHANNEL_MUSIC)->gameObject()->name(), "Music Channel (1)");
    EXPECT_EQ(audio().GetChannel(AudioManager::CHANNEL_SFX)->gameObject()->name(), "SFX Channel (2)");
    // One past the last index and one below the first both give null.
    EXPECT_EQ(audio().GetChannel(3), nullptr);
    EXPECT_EQ(audio().GetChannel(-1), nullptr);
    ASSERT_NE(audio().FindAudioSoundList(), nullptr);
    EXPECT_NE(audio().FindAudioSoundList()->ButtonPositive.audioClip, nullptr);
}

TEST_F(AudioManagerTest, TheSettingsPickTheSnapshot)
{
    struct Case
    {
        bool music;
        bool sfx;
        const char* snapshot;
    };
    const Case cases[] = {
        {true, true, "All"}, {true, false, "Music"}, {false, true, "SFX"}, {false, false, "None"}};
    Step();
    for (const Case& c : cases)
    {
        audio().SetMusicEnabled(c.music);
        audio().SetSFXEnabled(c.sfx);
        EXPECT_EQ(snapshot(), c.snapshot) << c.music << c.sfx;
    }
    // The last case left both settings off, so neither the muting nor the ad handler after it may
    // bring sound back.
    audio().MuteForAds();
    EXPECT_EQ(snapshot(), "None");
    audio().HandleAdShown("reward");
    EXPECT_EQ(snapshot(), "None"); // both are off
}

TEST_F(AudioManagerTest, TurningMusicOffIsStoredReportedOnceAndSurvivesARestart)
{
    Step();
    Delivered().Clear();
    audio().SetMusicEnabled(false);
    EXPECT_EQ(snapshot(), "SFX");
    // Each default is the opposite of the expected value, so these two checks pass only if the
    // setting was really stored.
    EXPECT_FALSE(Tarvo::GetBool(BucketAudio::MUSIC_ENABLED, true));
    EXPECT_TRUE(Tarvo::GetBool(BucketAudio::SFX_ENABLED, false));
    ASSERT_EQ(Delivered().GetEvents().size(), 1u);
    const auto& event = Delivered().GetEvents()[0];
    EXPECT_EQ(*event.at("event_info_type").TryGet<std::string>(), "player_interaction");
    EXPECT_EQ(*event.at("system_name").TryGet<std::string>(), "Audio Music");
    EXPECT_EQ(*event.at("action").TryGet<std::string>(), "TOGGLED");
    // The event carries the new state as an integer, so 0 stands for music turned off.
    EXPECT_EQ(*event.at("value").TryGet<std::int32_t>(), 0);

    world->SendApplicationPause(true); // saves
    Restart();
    Step();
    EXPECT_FALSE(audio().MusicEnabled());
    EXPECT_TRUE(audio().SFXEnabled());
    EXPECT_EQ(snapshot(), "SFX");
}

TEST_F(AudioManagerTest, PlayWithoutForceLeavesAPlayingChannelAlone)
{
    Step();
    const auto first = Tone("first");
    const auto second = Tone("second");
    audio().Play(first, AudioManager::CHANNEL_MUSIC);
    engine::AudioSource* source = audio().GetAudioSourceForChannel(AudioManager::CHANNEL_MUSIC);
    ASSERT_TRUE(source->isPlaying());
    // The fourth argument is the force flag: false leaves the playing clip in place, true replaces
    // it.
    audio().Play(second, AudioManager::CHANNEL_MUSIC, 0, false);
    EXPECT_EQ(source->clip(), first.audioClip);
    audio().Play(second, AudioManager::CHANNEL_MUSIC, 0, true);
    EXPECT_EQ(source->clip(), second.audioClip);
}

TEST_F(AudioManagerTest, TheCallbackHeldWhenAClipLengthEndsIsCalled)
{
    Step();
    int firstCalls = 0;
    int secondCalls = 0;
    audio().Play(Tone("a", 1.0f), AudioManager::CHANNEL_MUSIC, 0, true, false, [&] { ++firstCalls; });
    world->StepFrames(10, 0.05f); // 0.5 s
    // The channel holds one callback, the newest, but each Play keeps its own wait for its clip's
    // length. The first wait ends at 1 s and the second at 1.5 s. Both find the second callback,
    // so it is called twice and the first one never.
    audio().Play(Tone("b", 1.0f), AudioManager::CHANNEL_MUSIC, 0, true, false, [&] { ++secondCalls; });
    world->StepFrames(11, 0.05f); // past the first clip's end
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
    world->StepFrames(10, 0.05f); // past the second clip's end
    EXPECT_EQ(secondCalls, 2);
}

TEST_F(AudioManagerTest, AVolumeFadeReachesItsTargetExactlyAfterItsTime)
{
    Step();
    engine::AudioSource* source = audio().GetAudioSourceForChannel(AudioManager::CHANNEL_MUSIC);
    source->SetVolume(1.0f);
    Tarvo::SetChannelVolumeInTime(1, 0.2f, 0.5f);
    // Each frame moves it by frame time / time of the way: a frame of 0.05 s is 0.08 of volume.
    world->StepFrames(4, 0.05f);
    // Later volumes are measured from here, so the test doesn't depend on which frame the fade
    // began in.
    const float partWay = source->volume();
    EXPECT_LT(partWay, 1.0f);
    EXPECT_GT(partWay, 0.2f);
    world->StepFrames(2, 0.05f);
    // Two frames at 0.08 each make 0.16.
    EXPECT_NEAR(source->volume(), partWay - 0.16f, 1e-4f);
    // That makes 12 frames, 0.6 s for a fade of 0.5 s. The exact comparison then shows that the
    // volume stops on the target and doesn't run past it.
    world->StepFrames(6, 0.05f);
    EXPECT_EQ(source->volume(), 0.2f);
    // Volumes are clamped.
    Tarvo::SetChannelVolume(1, 3.0f);
    EXPECT_EQ(source->volume(), 1.0f);
    Tarvo::SetChannelVolume(1, -1.0f);
    EXPECT_EQ(source->volume(), 0.0f);
    audio().GetChannel(1)->SetVolume(7.0f);
    EXPECT_EQ(audio().GetChannel(1)->GetVolume(), 1.0f);
}

TEST_F(AudioManagerTest, AFadingPauseSilencesAndPausesAndAFadingUnpauseComesBack)
{
    Step();
    audio().Play(Tone("music", 10.0f), AudioManager::CHANNEL_MUSIC, 0, true, true);
    engine::AudioSource* source = audio().GetAudioSourceForChannel(AudioManager::CHANNEL_MUSIC);
    audio().PauseChannel(1, 1.0f);
    // The paused flag changes at once, while the source goes on playing until the fade is over.
    EXPECT_TRUE(audio().GetChannel(1)->GetChannelPaused());
    world->StepFrames(10, 0.05f);
    // Half of the 1 s fade has passed; the tolerance of 0.06 leaves room for one frame's step of
    // 0.05.
    EXPECT_NEAR(source->volume(), 0.5f, 0.06f);
    EXPECT_TRUE(source->isPlaying());
    // 22 frames are 1.1 s, so the fade has ended and the source is now really paused.
    world->StepFrames(12, 0.05f);
    EXPECT_EQ(source->volume(), 0.0f);
    EXPECT_FALSE(source->isPlaying());

    audio().UnpauseChannel(1, 1.0f);
    EXPECT_FALSE(audio().GetChannel(1)->GetChannelPaused());
    world->StepFrames(2, 0.05f);
    EXPECT_TRUE(source->isPlaying());
    world->StepFrames(22, 0.05f);
    // The fade returns to the channel's own volume, which the pause left untouched although it
    // took the source down to 0.
    EXPECT_EQ(source->volume(), audio().GetChannel(1)->GetVolume());
}

TEST_F(AudioManagerTest, APauseOrUnpauseOfZeroOrLessIsImmediate)
{
    Step();
    audio().Play(Tone("music", 10.0f), AudioManager::CHANNEL_MUSIC, 0, true, true);
    engine::AudioSource* source = audio().GetAudioSourceForChannel(AudioManager::CHANNEL_MUSIC);
    // An immediate pause also ends a fade still running, which would otherwise bring the volume
    // back up.
    Tarvo::SetChannelVolume(1, 0.2f);
    audio().UnpauseChannel(1, 1.0f); // heads for the base volume, 1
    Step();
    audio().PauseChannel(1, 0.0f);
    // The volume is somewhere between 0.2 and 1 after one frame of the fade. Five more frames must
    // leave it there, which shows that the fade was stopped and not just made silent.
    const float held = source->volume();
    EXPECT_LT(held, 1.0f);
    world->StepFrames(5, 0.05f);
    EXPECT_EQ(source->volume(), held);
    EXPECT_FALSE(source->isPlaying());
    // A negative time has to act like zero. No frame is stepped in between, so each change must
    // happen inside the call itself.
    for (float time : {0.0f, -1.0f})
    {
        audio().PauseChannel(1, time);
        EXPECT_FALSE(source->isPlaying()) << time;
        audio().UnpauseChannel(1, time);
        EXPECT_TRUE(source->isPlaying()) << time;
    }
}

TEST_F(AudioManagerTest, AOneShotOffTheChannelsPlaysAtTheOriginAtFullVolume)
{
    Step();
    // The 0.3 passed here does not reach the source, whose volume is expected to be 1.
    audio().PlayOneShot(Tone("quiet", 1.0f, 0.1f), AudioManager::CHANNEL_ONESHOT, 0.3f);
    engine::GameObject* oneOff = engine::GameObject::Find("One shot audio");
    ASSERT_NE(oneOff, nullptr);
    EXPECT_EQ(oneOff->GetComponent<engine::AudioSource>()->volume(), 1.0f);
}

TEST_F(AudioManagerTest, EffectsFollowSlowMotionAndMusicDoesNot)
{
    Step();
    audio().PlayOneShot(Tone("fx"), AudioManager::CHANNEL_SFX, 1.0f, 1.0f);
    audio().Play(Tone("music"), AudioManager::CHANNEL_MUSIC);
    engine::Time::SetTimeScale(0.8f);
    Step();
    // The effects pitch equals the time scale, 0.8, while the music channel stays at 1.
    EXPECT_NEAR(audio().GetAudioSourceForChannel(AudioManager::CHANNEL_SFX)->pitch(), 0.8f, 1e-5f);
    EXPECT_EQ(audio().GetAudioSourceForChannel(AudioManager::CHANNEL_MUSIC)->pitch(), 1.0f);
    engine::Time::SetTimeScale(0.2f); // no lower than half
    Step();
    EXPECT_NEAR(audio().GetAudioSourceForChannel(AudioManager::CHANNEL_SFX)->pitch(), 0.5f, 1e-5f);
    engine::Time::SetTimeScale(0.0f); // a stopped clock leaves sounds as they are
    Step();
    EXPECT_EQ(audio().GetAudioSourceForChannel(AudioManager::CHANNEL_SFX)->pitch(), 1.0f);
    // The time scale is global, so it is put back and doesn't stay at 0 after this test.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(AudioManagerTest, TheShippedSoundsMixAudiblyWithoutClippingAndMutedEffectsAreSilent)
{
    Step();
    const VQAudio::AudioSoundList& sounds = audio().GetAudioSoundList();
    audio().Play(sounds.MusicMain, AudioManager::CHANNEL_MUSIC, 0, true, true);
    // The loudest moment of play: a rocket hits the giant while a prop explodes and a click sounds.
    for (const char* path : {"Sounds/RocketHit", "Sounds/Explosion", "Sounds/SoldierDeath", "Sounds/UIClick"})
        audio().PlayOneShot({engine::Resources::Load<engine::AudioClip>(path), 1.0f},
                            AudioManager::CHANNEL_SFX);
    engine::AudioSystem& system = world->System<engine::AudioSystem>();
    const float peak = Peak(system, 0.5f);
    // The lower bound proves that something was heard; without it a silent mix would pass the
    // check below.
    EXPECT_GT(peak, 0.1f);
    EXPECT_LT(peak, 1.0f); // the mix never reaches the clamp

    audio().SetMusicEnabled(false);
    audio().SetSFXEnabled(false);
    audio().PlayOneShot({engine::Resources::Load<engine::AudioClip>("Sounds/Explosion"), 1.0f},
                        AudioManager::CHANNEL_SFX);
    // -80 dB is a factor of 0.0001, so even a peak close to 1 comes out near 0.0001, well under
    // this limit.
    EXPECT_LT(Peak(system, 0.3f), 1e-3f); // -80 dB
}

// Covers a manager that was given no delegate: lookups return null or an empty list, and calls
// that would need a channel or a store still have to return normally.
TEST(AudioManagerWithoutDelegate, HasNoChannelsAndNoSoundList)
{
    engine::World world;
    AudioManager manager;
    manager.Initialise(nullptr);
    EXPECT_EQ(manager.channelCount(), 0);
    EXPECT_EQ(manager.FindAudioSoundList(), nullptr);
    EXPECT_EQ(manager.GetAudioSoundList().ButtonPositive.audioClip, nullptr);
    manager.Play(services_test::Tone("x"), AudioManager::CHANNEL_SFX);
    // With no channel to play on, Play falls back to a one-off object.
    EXPECT_NE(engine::GameObject::Find("One shot audio"), nullptr);
    manager.PlayOneShot({}, AudioManager::CHANNEL_SFX); // an empty reference does nothing
    manager.SetMusicEnabled(false);                     // no store, no mixer: nothing breaks
    // The setting is still remembered by the manager itself, though there is no store to write it
    // to.
    EXPECT_FALSE(manager.MusicEnabled());
}
