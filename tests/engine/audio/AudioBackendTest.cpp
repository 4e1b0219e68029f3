/*
 * Drives sound from playing sources through AudioSystem to an output backend, using the silent
 * backend, a recording fake and SDL's. A backend states through FramesWanted how much it can take,
 * and the mix reaches it through Submit as interleaved stereo floats. World steps set that
 * exchange going, so a test installs or opens its backend first, starts a source, steps, and then
 * looks at what arrived. The tests that need a certain SDL driver choose it through an environment
 * variable, set before the output is opened.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float DT = 1.0f / 60.0f;

// Sets an environment variable for one test.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer hold once the variable changes.
        if (const char* old = std::getenv(name))
            m_old = old, m_had = true;
        ::setenv(name, value, 1);
    }
    // Puts the old value back, or removes the variable if there was none, so later tests in this
    // process see the environment as it was.
    ~ScopedEnv()
    {
        if (m_had)
            ::setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::string m_old;
    // Tells a variable that was set to an empty string from one that was not set; m_old is empty
    // in both cases.
    bool m_had = false;
};

// Records what the mixer hands over; wants a fixed amount per frame.
class RecordingBackend : public AudioBackend
{
public:
    bool realtime() const override { return true; }
    // The answer stays 100 whatever was submitted, so the size of received shows how often the
    // system asked.
    size_t FramesWanted() override { return 100; }
    void Submit(const float* samples, size_t frames) override
    {
        // A frame is two floats, left then right, hence the factor 2.
        received.insert(received.end(), samples, samples + frames * 2);
    }
    std::vector<float> received;
};

TEST(NullAudioBackend, TakesNothingAndTheFrameClockAdvancesSources)
{
    NullAudioBackend backend;
    EXPECT_FALSE(backend.realtime());
    EXPECT_EQ(backend.FramesWanted(), 0u);
    const float samples[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    backend.Submit(samples, 2);
    EXPECT_EQ(backend.FramesWanted(), 0u);

    World world;
    AudioSource* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    // 4800 mono samples at 48000 Hz. With no device asking for frames, the stepped frame time
    // alone has to bring the sound to its end.
    source->PlayOneShot(AudioClip::Create("c", 1, 48000, std::vector<float>(4800, 0.5f)));
    world.StepFrames(6, DT); // exactly 0.1 s
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSystem, ADeviceGetsMixedFramesAsItAsks)
{
    World world;
    AudioSystem& audio = world.System<AudioSystem>();
    auto backend = std::make_unique<RecordingBackend>();
    // Taken before the move below empties the unique_ptr; it stays valid as long as the system
    // keeps this backend.
    RecordingBackend& device = *backend;
    audio.SetBackend(std::move(backend));
    AudioSource* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->PlayOneShot(AudioClip::Create("c", 1, 48000, std::vector<float>(150, 0.5f)));
    world.StepFrames(2, DT);
    // Two steps of 100 frames with two floats each. This is an ASSERT because the lines below
    // index into the vector.
    ASSERT_EQ(device.received.size(), 400u);
    EXPECT_EQ(device.received[0], 0.5f);
    // Frame 149 is the last of the 150-frame clip, and + 1 picks its right channel, so the mono
    // clip reached both sides. It lies in the second submit, so playback carried on across the
    // border at frame 100.
    EXPECT_EQ(device.received[2 * 149 + 1], 0.5f);
    EXPECT_EQ(device.received[2 * 150], 0.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSystem, HeadlessRunsSilentAndSaysSoOnce)
{
    World world;
    LogCapture log;
    // False means that no device was opened; backend() still returns a usable object afterwards,
    // one that is not realtime.
    EXPECT_FALSE(world.System<AudioSystem>().OpenOutput(true));
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.Contains("audio: no output device (headless); running silent"));
    EXPECT_FALSE(world.System<AudioSystem>().backend().realtime());
}

TEST(AudioSystem, AnUnknownDriverFallsBackToSilenceWithTheReason)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    World world;
    LogCapture log;
    EXPECT_FALSE(world.System<AudioSystem>().OpenOutput(false));
    ASSERT_EQ(log.entries().size(), 1u);
    const std::string& line = log.entries()[0].message;
    EXPECT_EQ(line.rfind("audio: no output device (", 0), 0u) << line;
    EXPECT_NE(line.find("); running silent"), std::string::npos) << line;
    // The line must be longer than the same message with empty brackets, which proves there is a
    // reason without fixing SDL's wording.
    EXPECT_GT(line.size(), std::string("audio: no output device (); running silent").size()) << line;
}

TEST(SdlAudioBackend, OpensOnTheDummyDriverAndBuffersWhatTheMainThreadMixes)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::Open(&error);
    // Whether the dummy driver exists depends on how SDL was built, so its absence skips the test
    // instead of failing it.
    if (backend == nullptr)
        GTEST_SKIP() << "no dummy audio driver in this SDL build: " << error;
    EXPECT_EQ(backend->driver(), "dummy");
    EXPECT_TRUE(backend->realtime());
    EXPECT_GE(backend->targetFrames(), 2400u);

    // The device thread may take some frames at any moment, so only bounds hold.
    const size_t wanted = backend->FramesWanted();
    EXPECT_LE(wanted, backend->targetFrames());
    const std::vector<float> frames(2 * 1000, 0.25f);
    backend->Submit(frames.data(), 1000);
    EXPECT_LE(backend->FramesWanted(), backend->targetFrames());
    // More than the ring holds is cut, never blocks.
    const std::vector<float> flood(2 * backend->targetFrames() * 2, 0.25f);
    // Offers twice the target in one call.
    backend->Submit(flood.data(), backend->targetFrames() * 2);
    EXPECT_LE(backend->FramesWanted(), backend->targetFrames());
}

TEST(SdlAudioBackend, AWorldOpensItAndMixesIntoIt)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    World world;
    LogCapture log;
    if (!world.System<AudioSystem>().OpenOutput(false))
        GTEST_SKIP() << "no dummy audio driver in this SDL build";
    EXPECT_TRUE(log.entries().empty());
    AudioSource* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetLoop(true);
    // 480 samples last 10 ms while three steps cover 50 ms, so it is the loop that keeps the
    // source playing to the end.
    source->SetClip(AudioClip::Create("c", 1, 48000, std::vector<float>(480, 0.5f)));
    source->Play();
    world.StepFrames(3, DT);
    EXPECT_TRUE(source->isPlaying());
    // Three frames filled the ring; the device may have drained part of it.
    EXPECT_LE(world.System<AudioSystem>().backend().FramesWanted(),
              static_cast<SdlAudioBackend&>(world.System<AudioSystem>().backend()).targetFrames());
}

} // namespace
