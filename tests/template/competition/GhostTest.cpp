/*
 * Records ghost runs, saves and lists them as files, and plays them back through a controller that
 * notes what it receives. The fixture points the persistent data path at a temporary folder, so
 * GhostManager writes its recordings there, and world.Step() drives both recording and playback in
 * simulated time. Some tests go the whole way from recording to file to playback; others write
 * files by hand or pass frames straight to the player. File names have the form Track_l, level id,
 * _g, number, with numbers counted up from 0, and much of the file concerns how that count is
 * probed.
 */
#include "support/TempDir.h"

#include "engine/content/ContentDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/JsonUtility.h"
#include "template/competition/GhostManager.h"
#include "template/competition/GhostPlayer.h"
#include "template/competition/IGhostPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using VQGameplay::GhostManager;
using VQGameplay::GhostPlayer;
namespace fs = std::filesystem;

namespace {

// The recorded object's path: a circle of radius 5 in the xz plane, one turn in 8 seconds.
engine::Vector3 PathAt(float t)
{
    // At t = 2 the angle is a quarter turn, which gives (0, 0, 5); at t = 8 the path is back at
    // its start.
    const float angle = t * 2.0f * 3.14159265f / 8.0f;
    return {5.0f * std::cos(angle), 0.0f, 5.0f * std::sin(angle)};
}

// A controller that keeps what the player sends it.
class Controller : public engine::Behaviour, public VQGameplay::IGhostPlayer
{
public:
    void SetRecordData(const engine::Vector3& position, const engine::Quaternion& rotation,
                       const std::vector<GhostManager::Metadata>& metadata) override
    {
        lastPosition = position;
        ++updates;
        for (const GhostManager::Metadata& entry : metadata)
        {
            // Keys are appended and never cleared, so metadata delivered twice would show up
            // twice.
            metadataKeys.push_back(entry.key);
        }
    }
    void TriggerEvent(int recordedEvent, const std::vector<GhostManager::Metadata>&) override
    {
        events.push_back(recordedEvent);
    }
    void Finish() override { ++finished; }
    bool IsMoving() override { return moving; }
    // Without a function set, the factor is 1 and playback runs at its recorded speed.
    float RubberBandingValue() override { return rubberBanding ? rubberBanding() : 1.0f; }

    engine::Vector3 lastPosition;
    std::vector<int> events;
    std::vector<int> metadataKeys;
    int updates = 0;
    int finished = 0;
    bool moving = true;
    std::function<float()> rubberBanding;
};

class GhostTest : public ::testing::Test
{
protected:
    GhostTest()
    {
        // Runs after the members are built, so the folder and the world already exist when the
        // manager is fetched.
        engine::Application::SetPersistentDataPath(dataDir.path().string());
        manager = GhostManager::Instance();
    }
    // The path is cleared while dataDir still exists, so later tests do not inherit a folder of
    // this one.
    ~GhostTest() override { engine::Application::SetPersistentDataPath(""); }

    // Records the circle for seconds at the frame time dt, then saves it under the level id.
    bool RecordCircle(const std::string& id, float seconds, float dt)
    {
        manager->StartRecording(PathAt(0.0f), engine::Quaternion::identity());
        // Rounded rather than truncated, because a float quotient such as 0.7 / 0.1 can land just
        // under the whole number and lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i)
        {
            world.Step(dt);
            // Called once a frame; the manager decides which calls become samples. At 60 frames a
            // second about every second call is kept.
            manager->Record(PathAt(engine::Time::timeSinceLevelLoad()), engine::Quaternion::identity());
        }
        return manager->FinishRecording(id);
    }
    // A ghost object with a player and a controller.
    GhostPlayer* Ghost(Controller*& controller, const engine::Vector3& start = PathAt(0.0f))
    {
        engine::GameObject* go = engine::GameObject::Create("Ghost");
        go->transform()->SetPosition(start);
        // The controller is created first and handed over explicitly, before any test starts
        // playback.
        controller = go->AddComponent<Controller>();
        GhostPlayer* player = go->AddComponent<GhostPlayer>();
        player->RegisterAIController(controller);
        return player;
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        // The folder is missing until something has been written, which counts as an empty list.
        if (fs::exists(dataDir.path() / "GhostData"))
        {
            for (const auto& entry : fs::directory_iterator(dataDir.path() / "GhostData"))
            {
                names.push_back(entry.path().filename().string());
            }
        }
        // Directory iteration has no fixed order, so the names are sorted to make comparisons
        // stable.
        std::sort(names.begin(), names.end());
        return names;
    }
    void WriteFile(const std::string& name, const std::string& text)
    {
        fs::create_directories(dataDir.path() / "GhostData");
        std::ofstream(dataDir.path() / "GhostData" / name) << text;
    }
    // Builds a straight run with x = i at frame i, so at time t the ghost belongs at x = rate * t.
    // The recording time is stored as given and need not agree with the number of frames, which
    // lets the sorting tests choose the two independently.
    static GhostManager::GhostData Line(int frames, float rate, float time)
    {
        GhostManager::GhostData data;
        data.m_frameRate = rate;
        data.m_recordingTime = time;
        for (int i = 0; i < frames; ++i)
        {
            GhostManager::Frame frame;
            frame.position = {static_cast<float>(i), 0.0f, 0.0f};
            data.m_frames.push_back(frame);
        }
        return data;
    }
    // Takes the name without its extension, the same form that LoadGhostData accepts.
    void Save(const std::string& name, const GhostManager::GhostData& data)
    {
        WriteFile(name + ".bytes", *engine::JsonUtility::ToJson(data));
    }

    // Declared before the world, so the folder is still there while the world is torn down.
    TempDir dataDir;
    engine::World world;
    GhostManager* manager = nullptr;
};

} // namespace

TEST_F(GhostTest, TenSecondsAtThirtySamplesGiveTheStartFrameAndAboutThreeHundred)
{
    ASSERT_TRUE(RecordCircle("race", 10.0f, 1.0f / 60.0f));
    const std::optional<GhostManager::GhostData> data = manager->LoadGhostData("Track_lrace_g0");
    ASSERT_TRUE(data.has_value());
    // Ten seconds at 30 samples a second are 300, plus the start frame. One either way is allowed
    // because samples fall on frame boundaries.
    EXPECT_NEAR(static_cast<int>(data->m_frames.size()), 301, 1);
    EXPECT_NEAR(data->m_recordingTime, 10.0f, 1e-3f);
    EXPECT_EQ(data->m_frameRate, 30.0f);
    EXPECT_EQ(data->m_fileName, "Track_lrace_g0");
}

TEST_F(GhostTest, EventsWithinOneSampleEncodeAsBitsAndPlayBackInBitOrder)
{
    manager->StartRecording({}, engine::Quaternion::identity());
    manager->RecordEvent(3);
    // The repeated event sets a bit that is already set, so it leaves no second trace in the
    // sample.
    manager->RecordEvent(3);
    manager->RecordEvent(5);
    manager->AddMetadata(7, 2.5f);
    // A step of 0.05 s is longer than the sample interval of 1/30 s, so each Record() call here
    // yields a frame.
    world.Step(0.05f);
    manager->Record({1, 0, 0}, engine::Quaternion::identity());
    world.Step(0.05f);
    manager->Record({2, 0, 0}, engine::Quaternion::identity());
    ASSERT_EQ(manager->recordedFrames().size(), 3u);
    // Frame 0 is the start frame; the pending events land in the next one. Events 3 and 5 give 8 +
    // 32 = 40.
    EXPECT_EQ(manager->recordedFrames()[1].events, 40u);
    // Taking a sample clears the pending events, otherwise they would be delivered again at each
    // later frame.
    EXPECT_EQ(manager->recordedFrames()[2].events, 0u);

    GhostManager::GhostData data;
    data.m_frameRate = 30.0f;
    data.m_frames = manager->recordedFrames();
    Controller* controller = nullptr;
    GhostPlayer* player = Ghost(controller, {});
    player->StartPlayback(data);
    // Frame 1 lies at 1/30 s, which the steps of 0.02 s pass.
    world.StepFrames(3, 1.0f / 50.0f);
    EXPECT_EQ(controller->events, (std::vector<int>{3, 5}));
    EXPECT_EQ(controller->metadataKeys, (std::vector<int>{7}));
}

TEST_F(GhostTest, ARecordingPlaysBackTheRecordedPathAtOtherFrameRates)
{
    ASSERT_TRUE(RecordCircle("loop", 6.0f, 1.0f / 60.0f));
    const GhostManager::GhostData data = *manager->LoadGhostData("Track_lloop_g0");

    struct Case
    {
        const char* name;
        bool physicsStep;
        float dt;
    };
    // The first case moves the ghost on the fixed step while frames run at another rate; the other
    // two move it once a frame, slower and faster than the physics case's 60 frames a second.
    const Case cases[] = {{"physics step 1/50", true, 1.0f / 60.0f},
                          {"frames of 1/37 s", false, 1.0f / 37.0f},
                          {"frames of 1/144 s", false, 1.0f / 144.0f}};
    for (const Case& c : cases)
    {
        Controller* controller = nullptr;
        GhostPlayer* player = Ghost(controller);
        player->SetPhysicsStepUpdate(c.physicsStep);
        // No start blend, since a blended position would lie off the recorded circle and count as
        // error.
        player->SetLerpTime(0.0f);
        player->StartPlayback(data);
        world.Step(c.dt); // Start resets the clock
        float worst = 0.0f;
        int checks = 0;
        // The limit ends the loop if playback never stops. Six seconds at 144 frames a second need
        // about 864 steps, well below it.
        while (player->IsPlaying() && checks < 2000)
        {
            world.Step(c.dt);
            // Playback may have ended inside this step, and then the clock and position no longer
            // make a fair pair.
            if (player->IsPlaying())
            {
                // Samples are taken one frame late at most (1/30 s), so the ghost may trail the true
                // path by up to that arc: 2*pi*5/8 * (1/30 + 1/60) is about 0.2.
                const float t = player->playbackTime();
                worst = std::max(worst, (controller->lastPosition - PathAt(t)).magnitude());
                ++checks;
            }
        }
        // Guards against a playback that ends at once and passes with almost nothing compared.
        EXPECT_GT(checks, 50) << c.name;
        EXPECT_LT(worst, 0.25f) << c.name;
        EXPECT_EQ(controller->finished, 1) << c.name;
        engine::Object::Destroy(player->gameObject());
        // One more step after the destroy, so that the next case starts without this ghost.
        world.Step(c.dt);
    }
}

TEST_F(GhostTest, TheStartIsBlendedFromWhereTheGhostStoodUntilLerpTime)
{
    Controller* controller = nullptr;
    GhostPlayer* player = Ghost(controller, {0.0f, 10.0f, 0.0f});
    player->SetLerpTime(1.0f);
    player->StartPlayback(Line(200, 10.0f, 20.0f)); // x = 10 t
    // With the fixed step equal to the frame step, each world step advances physics by one step.
    world.time().fixedDeltaTime = 0.1f;
    world.Step(0.1f);
    world.StepFrames(5, 0.1f);
    // Half the lerp time: halfway from (0, 10, 0) to the recorded (5, 0, 0)... at 0.5 + one step.
    const float t = player->playbackTime();
    // The lerp time is 1 s, so the share of the recorded position equals t. At t = 0.6, y is 10 *
    // 0.4 = 4 and x is 6 * 0.6 = 3.6.
    const float share = t / 1.0f;
    EXPECT_NEAR(controller->lastPosition.y, 10.0f * (1.0f - share), 1e-3f);
    EXPECT_NEAR(controller->lastPosition.x, 10.0f * t * share, 1e-3f);
    // Two more seconds take the clock past the lerp time; from then on the position is the
    // recorded one alone.
    world.StepFrames(20, 0.1f);
    EXPECT_NEAR(controller->lastPosition.y, 0.0f, 1e-4f);
    EXPECT_NEAR(controller->lastPosition.x, 10.0f * player->playbackTime(), 1e-3f);
}

TEST_F(GhostTest, RubberBandingScalesTheClockAndCatchesUpWithAMovingTarget)
{
    manager->SetUseRubberBandingOnPlay(true);
    world.time().fixedDeltaTime = 0.1f;
    struct Case
    {
        float speed;
        float expectedTime;
    };
    // Ten steps of 0.1 s are one second, so the clock should gain exactly the factor: 2 s at
    // double speed, none at 0.
    for (const Case& c : {Case{2.0f, 2.0f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}})
    {
        Controller* controller = nullptr;
        GhostPlayer* player = Ghost(controller);
        controller->rubberBanding = [&c] { return c.speed; };
        player->StartPlayback(Line(100, 10.0f, 10.0f));
        world.Step(0.1f); // starts, then one step
        // The difference is measured from here, so it does not matter how much the starting step
        // itself advances the clock.
        const float afterFirst = player->playbackTime();
        world.StepFrames(10, 0.1f);
        EXPECT_NEAR(player->playbackTime() - afterFirst, c.expectedTime, 1e-3f) << c.speed;
        engine::Object::Destroy(player->gameObject());
        world.Step(0.1f);
    }

    // A target running at 12 units/s ahead of a recording at 10: speeding up with the gap closes it.
    Controller* controller = nullptr;
    GhostPlayer* player = Ghost(controller, {});
    float target = 5.0f;
    controller->rubberBanding = [&] {
        // The first gap of 5 asks for 3.5 and is clamped to 3. The ghost needs a factor of 1.2 to
        // keep pace with the target, which this formula gives at a gap of 0.4.
        return std::clamp(1.0f + (target - controller->lastPosition.x) * 0.5f, 0.0f, 3.0f);
    };
    player->SetLerpTime(0.0f);
    player->StartPlayback(Line(1000, 10.0f, 100.0f));
    world.Step(0.1f);
    for (int i = 0; i < 100; ++i)
    {
        // The target ends at 5 + 100 * 1.2 = 125, far short of the recording's last x of 999, so
        // playback cannot run out first.
        target += 1.2f;
        world.Step(0.1f);
    }
    // The bound is below the starting gap of 5, so a ghost that merely kept its distance would
    // fail.
    EXPECT_LT(std::fabs(target - controller->lastPosition.x), 4.0f);
}

TEST_F(GhostTest, TwoRecordingsInOneRunKeepBothFilesAndGapsEndTheCount)
{
    ASSERT_TRUE(RecordCircle("lvl1", 0.5f, 0.1f));
    ASSERT_TRUE(RecordCircle("lvl1", 0.7f, 0.1f));
    EXPECT_EQ(Files(), (std::vector<std::string>{"Track_llvl1_g0.bytes", "Track_llvl1_g1.bytes"}));

    // Number 2 is left out on purpose.
    Save("Track_llvl1_g3", Line(3, 10.0f, 0.1f));
    // Counting stops at the first free number, so the file with number 3 is not seen.
    EXPECT_EQ(manager->FileCount("lvl1"), 2);
    EXPECT_EQ(manager->BuildFileNamesForLevel("lvl1", GhostManager::CompareType::TIME), 2);
    // TIME sorts the shortest recording first, here 0.5 s before 0.7 s.
    EXPECT_LT(manager->GetGhostData(0)->m_recordingTime, manager->GetGhostData(1)->m_recordingTime);
    // An index outside the loaded list, above or below, gives null.
    EXPECT_EQ(manager->GetGhostData(2), nullptr);
    EXPECT_EQ(manager->GetGhostData(-1), nullptr);
    // The next name fills the gap instead of following the highest number.
    EXPECT_EQ(manager->NextFileName("lvl1"), "Track_llvl1_g2");
    ASSERT_TRUE(RecordCircle("lvl1", 0.3f, 0.1f));
    EXPECT_TRUE(fs::exists(dataDir.path() / "GhostData" / "Track_llvl1_g2.bytes"));
}

TEST_F(GhostTest, ANameTakenUnderTheProbeIsNeverOverwritten)
{
    // Number 1 is taken by something that is not a recording: the probe stops there, and the write
    // must not replace it, so it takes number 2.
    Save("Track_lx_g0", Line(2, 10.0f, 1.0f));
    // A directory with a recording's name stands in the way of number 1.
    fs::create_directories(dataDir.path() / "GhostData" / "Track_lx_g1.bytes");
    ASSERT_TRUE(RecordCircle("x", 0.3f, 0.1f));
    EXPECT_TRUE(fs::is_directory(dataDir.path() / "GhostData" / "Track_lx_g1.bytes"));
    EXPECT_TRUE(fs::is_regular_file(dataDir.path() / "GhostData" / "Track_lx_g2.bytes"));
}

TEST_F(GhostTest, FramesOrderPutsTheLongestFirst)
{
    Save("Track_lf_g0", Line(3, 10.0f, 5.0f));
    Save("Track_lf_g1", Line(9, 10.0f, 1.0f));
    Save("Track_lf_g2", Line(5, 10.0f, 3.0f));
    ASSERT_EQ(manager->BuildFileNamesForLevel("f", GhostManager::CompareType::FRAMES), 3);
    // The frame counts 3, 9 and 5 come back as 9, 5, 3. The recording times order the files the
    // other way round, so sorting by time would fail here.
    EXPECT_EQ(manager->GetGhostData(0)->m_frames.size(), 9u);
    EXPECT_EQ(manager->GetGhostData(2)->m_frames.size(), 3u);
    // Building again replaces the loaded list; appending would give 6. The random order itself is
    // not checked.
    EXPECT_EQ(manager->BuildFileNamesForLevel("f", GhostManager::CompareType::RANDOM), 3);
    EXPECT_EQ(manager->GetAndRemoveGhostData(0).has_value(), true);
    // Taking a recording out shortens the list from 3 to 2.
    EXPECT_EQ(manager->GetNumLoadedRecordings(), 2);
}

TEST_F(GhostTest, HostileLevelIdsAreRefusedAndWriteNothing)
{
    engine::LogCapture log;
    const fs::path outside = dataDir.path().parent_path();
    // The ids cover parent steps, both kinds of separator, doubled dots within a name, a control
    // character and a length of 65. The explicit length of 6 keeps the nul inside the last string,
    // which would otherwise end after three letters.
    for (const std::string& id :
         std::vector<std::string>{"../escape", "..", "a/b", "a\\b", "/abs", "x..y", "tab\tid",
                                  std::string(65, 'a'), std::string("nul\0id", 6)})
    {
        // A recording is started for each id, so that the refusal comes from the id and not from
        // having nothing to save.
        manager->StartRecording({}, engine::Quaternion::identity());
        EXPECT_FALSE(manager->FinishRecording(id)) << id;
        // A refused id counts as -1, which callers can tell apart from a valid level with 0
        // recordings.
        EXPECT_EQ(manager->FileCount(id), -1) << id;
        EXPECT_EQ(manager->NextFileName(id), "") << id;
        EXPECT_EQ(manager->BuildFileNamesForLevel(id), 0) << id;
        // Loading takes a file name instead of a level id, so it is checked separately.
        EXPECT_FALSE(manager->LoadGhostData("../" + id).has_value()) << id;
    }
    EXPECT_TRUE(log.Contains("Ghost level id refused"));
    EXPECT_TRUE(Files().empty());
    EXPECT_FALSE(fs::exists(outside / "escape_g0.bytes"));
    // Dots, dashes and underscores are allowed, and so is an empty id.
    for (const char* id : {"level-1.2_b", "", "A"})
    {
        EXPECT_TRUE(GhostManager::IsValidId(id)) << id;
    }
}

TEST_F(GhostTest, ACorruptOrNonFiniteRecordingIsSkippedAsMissing)
{
    Save("Track_lc_g0", Line(3, 10.0f, 1.0f));
    // Three ways to be unreadable: text that breaks off, a number too large to be finite, and a
    // string where a coordinate belongs.
    WriteFile("Track_lc_g1.bytes", "{\"m_frames\": [ {\"position\": ");
    WriteFile("Track_lc_g2.bytes", R"({"m_frameRate": 1e999, "m_frames": []})");
    WriteFile("Track_lc_g3.bytes", R"({"m_frames": [{"position": {"x": "far"}}]})");
    Save("Track_lc_g4", Line(4, 10.0f, 1.0f));
    engine::LogCapture log;
    // Unlike a gap in the numbers, an unreadable file does not end the count, so number 4 is still
    // reached and two of the five load.
    EXPECT_EQ(manager->BuildFileNamesForLevel("c", GhostManager::CompareType::TIME), 2);
    EXPECT_EQ(log.Count("Cannot open file."), 3u);
    EXPECT_FALSE(manager->LoadGhostData("Track_lc_g9").has_value());
    EXPECT_TRUE(log.Contains("GhostData/Track_lc_g9 (missing)\n Cannot open file."));
}

TEST_F(GhostTest, PlaybackEndsForABadRateOrAShortRecording)
{
    // A zero, negative or infinite rate gives no usable frame time, and at 1e30 the five frames
    // are over within the first step.
    for (float rate : {0.0f, -5.0f, std::numeric_limits<float>::infinity(), 1e30f})
    {
        Controller* controller = nullptr;
        GhostPlayer* player = Ghost(controller);
        player->StartPlayback(Line(5, rate, 1.0f));
        world.StepFrames(3, 1.0f / 50.0f);
        EXPECT_FALSE(player->IsPlaying()) << rate;
        // Exactly one Finish() over three steps: the end must not be reported again once playback
        // has stopped.
        EXPECT_EQ(controller->finished, 1) << rate;
        engine::Object::Destroy(player->gameObject());
        world.Step(0.02f);
    }
    Controller* controller = nullptr;
    GhostPlayer* player = Ghost(controller);
    // A single frame has no successor to move towards, so playback ends.
    player->StartPlayback(Line(1, 10.0f, 1.0f));
    world.StepFrames(2, 1.0f / 50.0f);
    EXPECT_EQ(controller->finished, 1);
}

TEST_F(GhostTest, AFailedWriteIsReportedNotTakenForSuccess)
{
    // A file where the folder should be: the folder cannot be made.
    std::ofstream(dataDir.path() / "GhostData") << "in the way";
    engine::LogCapture log;
    EXPECT_FALSE(RecordCircle("w", 0.3f, 0.1f));
    EXPECT_TRUE(log.Contains("Cannot create file."));
    // The recording is closed even though saving failed.
    EXPECT_FALSE(manager->IsRecording());
}

TEST_F(GhostTest, ResetRestartsTheClockAndRewindKeepsDeliveredEvents)
{
    GhostManager::GhostData data = Line(50, 10.0f, 5.0f);
    // Bit 2 is event 2, and frame 3 at 10 frames a second is due at 0.3 s, within the six steps
    // below.
    data.m_frames[3].events = 1u << 2;
    Controller* controller = nullptr;
    GhostPlayer* player = Ghost(controller);
    world.time().fixedDeltaTime = 0.1f;
    player->StartPlayback(data);
    world.StepFrames(6, 0.1f);
    EXPECT_EQ(controller->events, (std::vector<int>{2}));
    // Going back 10 s from less than one second stops at 0 rather than turning negative.
    player->Rewind(10.0f);
    EXPECT_EQ(player->playbackTime(), 0.0f);
    world.StepFrames(6, 0.1f);
    // The replay passes frame 3 again, yet its event was already delivered and is not sent a
    // second time.
    EXPECT_EQ(controller->events, (std::vector<int>{2}));

    // The reset is static and names no player, but the running one responds to it.
    GhostPlayer::SendGhostResetEvent();
    EXPECT_EQ(player->playbackTime(), 0.0f);
    world.StepFrames(6, 0.1f);
    // A reset, unlike a rewind, forgets what was delivered, so the event arrives again.
    EXPECT_EQ(controller->events, (std::vector<int>{2, 2}));
    controller->moving = false;
    const float held = player->playbackTime();
    world.StepFrames(6, 0.1f);
    // Exact comparison works because the clock is not advanced at all while the controller reports
    // that it is not moving.
    EXPECT_EQ(player->playbackTime(), held);
}

TEST_F(GhostTest, RecordingsShippedWithTheContentAreReadAndNeverShadowed)
{
    TempDir content;
    engine::ContentDatabase::Mount(world, content.path().string());
    fs::create_directories(content.path() / "resources" / "GhostData");
    std::ofstream(content.path() / "resources" / "GhostData" / "Track_lship_g0.bytes")
        << *engine::JsonUtility::ToJson(Line(4, 10.0f, 2.0f));

    EXPECT_EQ(manager->BuildFileNamesForLevel("ship", GhostManager::CompareType::TIME), 1);
    // The shipped recording holds number 0, so numbering goes on from 1 although the data folder
    // is still empty.
    EXPECT_EQ(manager->NextFileName("ship"), "Track_lship_g1");
    ASSERT_TRUE(RecordCircle("ship", 0.3f, 0.1f));
    // The new run goes to the data folder under the next number; the shipped one stays readable.
    EXPECT_EQ(Files(), (std::vector<std::string>{"Track_lship_g1.bytes"}));
    // Recordings from the content and from the data folder end up in one list.
    EXPECT_EQ(manager->BuildFileNamesForLevel("ship", GhostManager::CompareType::FRAMES), 2);
    EXPECT_EQ(manager->GetGhostData(1)->m_frames.size(), 4u);
}
