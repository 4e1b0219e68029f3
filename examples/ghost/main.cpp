// A ghost run. A runner goes round a circle twice; its first lap is recorded at 30 samples per
// second and saved as a file under the data folder's GhostData/, then loaded back and played beside
// the runner on its second lap (the ghost keeps to a circle a little wider than the runner's).
//
//   example-ghost --data-dir DIR [--fps N] [--screenshot FILE.png]
//
// Headless by default; --screenshot draws the last frame offscreen (SDL_VIDEODRIVER=offscreen).

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/Screenshot.h"
#include "template/competition/GhostManager.h"
#include "template/competition/GhostPlayer.h"
#include "template/competition/IGhostPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace VQGameplay;

namespace {

// Records one lap of a moving ball, saves it, loads it back and replays it on a second ball while
// the first goes round again. PathAt is the single source of the motion: it drives the runner, and
// GhostRunner compares the replayed positions with it. GhostManager takes the samples and handles
// the files, while GhostPlayer plays a recording by calling the IGhostPlayer methods of
// GhostRunner. The stages in main depend on each other in order: the recording must be finished
// before it can be listed, and listed before it can be fetched for playback. Drawing is optional
// and hangs on the screenshot path being set.
constexpr float LAP_SECONDS = 8.0f;
constexpr float RADIUS = 5.0f;
// The ghost's circle, so it runs beside the runner instead of inside it.
constexpr float GHOST_RADIUS = 6.5f;

struct Options
{
    std::string dataDir;
    float fps = 60.0f;
    std::string screenshot;
};

// Reads the arguments as flag and value pairs and returns false for an unknown flag, a missing
// value or a setting out of range. When a flag is repeated, the last value wins.
bool Parse(int argc, char** argv, Options& options)
{
    // The bound i + 1 < argc keeps argv[i + 1] inside the arguments, so a trailing flag without a
    // value is left unread here and rejected by the parity test at the end.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--data-dir")
            options.dataDir = value;
        else if (flag == "--fps")
            options.fps = std::strtof(value.c_str(), nullptr);
        else if (flag == "--screenshot")
            options.screenshot = value;
        else
            return false;
    }
    // With the program name counted, complete pairs give an odd argc; "--data-dir" alone gives 2
    // and fails. Text that strtof can't read becomes 0, which the lower limit of 10 turns away.
    return argc % 2 == 1 && !options.dataDir.empty() && options.fps >= 10.0f && options.fps <= 1000.0f;
}

// Gives the runner's place on its circle after the given time. At 2 seconds the angle is a quarter
// turn, so the result is about (0, 0, 5). Times past 8 seconds simply carry on round the circle.
engine::Vector3 PathAt(float seconds)
{
    const float angle = seconds * 2.0f * 3.14159265f / LAP_SECONDS;
    return {RADIUS * std::cos(angle), 0.0f, RADIUS * std::sin(angle)};
}

engine::GameObject* Ball(const std::string& name, const engine::Color& color)
{
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::SPHERE);
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(color);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    go->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    return go;
}

// Moves the ghost object where the recording says, widened to the ghost's circle, and keeps the
// largest distance between the played position and the recorded path.
class GhostRunner : public engine::Behaviour, public IGhostPlayer
{
public:
    void SetRecordData(const engine::Vector3& position, const engine::Quaternion& rotation,
                       const std::vector<GhostManager::Metadata>&) override
    {
        // The factor is 6.5 / 5 = 1.3, so a recorded point (5, 0, 0) is shown at (6.5, 0, 0).
        // Scaling about the origin works because the circle is centred there.
        transform()->SetPosition(position * (GHOST_RADIUS / RADIUS));
        transform()->SetRotation(rotation);
        // The gap uses the recorded position before widening, as PathAt describes the narrower
        // circle. Nothing is measured until playback is set and its time has reached the lerp
        // time, here 0.5 seconds.
        if (playback != nullptr && playback->playbackTime() >= playback->LerpTime())
            worstGap = std::max(worstGap, (position - PathAt(playback->playbackTime())).magnitude());
    }
    void TriggerEvent(int recordedEvent, const std::vector<GhostManager::Metadata>&) override
    {
        std::printf("ghost passed quarter %d\n", recordedEvent);
    }
    // Ends the second lap: the loop in main tests this flag before each step.
    void Finish() override { finished = true; }
    bool IsMoving() override { return true; }
    float RubberBandingValue() override { return 1.0f; }

    // A borrowed pointer that main sets after StartPlayback. Until then it is null, and
    // SetRecordData moves the object without measuring.
    GhostPlayer* playback = nullptr;
    float worstGap = 0.0f;
    bool finished = false;
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!Parse(argc, argv, options))
    {
        std::fprintf(stderr,
                     "usage: example-ghost --data-dir DIR [--fps 10..1000] [--screenshot FILE.png]\n");
        return 2;
    }
    const float dt = 1.0f / options.fps;
    // Rounds instead of truncating, so a quotient that lands just under a whole number because of
    // float error still gives the full lap: 60 frames per second make 480 frames.
    const int lapFrames = static_cast<int>(std::lround(LAP_SECONDS / dt));

    // Initialise: the data folder, a window only when drawing, the runner and the recorder.
    engine::Application::SetPersistentDataPath(options.dataDir);
    // Declared outside the block that holds the world, so that on an early return as well as at
    // the normal end the world and its renderer are destroyed while the window still exists.
    std::unique_ptr<engine::SdlWindow> window;
    // Keeps access to the backend after its ownership moves to the render system. It stays null in
    // a headless run, which is how the drawing step at the end knows to do nothing.
    engine::gl::GlRenderBackend* backend = nullptr;
    int status = 0;
    {
        engine::World world;
        if (!options.screenshot.empty())
        {
            std::string error;
            engine::SdlWindow::Settings settings;
            settings.title = "Ghost";
            settings.width = 800;
            settings.height = 600;
            window = engine::SdlWindow::Open(settings, &error);
            // The backend is tried only once a window is open. Either step failing leaves created
            // null and falls into the same branch, with one error string serving both.
            auto created =
                window ? engine::gl::GlRenderBackend::Create(engine::gl::FontAtlas::DEFAULT_FONT_PATH, &error)
                       : nullptr;
            if (created == nullptr)
            {
                std::fprintf(stderr, "cannot draw: %s\n", error.c_str());
                return 1;
            }
            backend = created.get();
            world.System<engine::RenderSystem>().SetBackend(std::move(created));
        }
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition({0.0f, 13.0f, -9.0f});
        cameraObject->transform()->LookAt(engine::Vector3::zero());
        cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color(0.1f, 0.12f, 0.2f));
        engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
        engine::GameObject* ground = Ball("Ground", engine::Color(0.2f, 0.35f, 0.25f));
        // Ball has already given the object a sphere, a material and a scale, so the mesh and the
        // scale are replaced here and the material is kept.
        ground->GetComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::PLANE);
        // Lowered by half of the balls' 1.5 scale, so they rest on the plane instead of being cut
        // by it.
        ground->transform()->SetPosition({0.0f, -0.75f, 0.0f});
        ground->transform()->SetLocalScale({2.0f, 1.0f, 2.0f});
        engine::GameObject* runner = Ball("Runner", engine::Color(0.9f, 0.3f, 0.2f));
        runner->transform()->SetPosition(PathAt(0.0f));
        GhostManager* recorder = GhostManager::Instance();
        recorder->SetFrameRate(30.0f);

        // Update, first lap: record, with an event at each quarter.
        recorder->StartRecording(PathAt(0.0f), engine::Quaternion::identity());
        // The step comes first because it advances the clock; the runner is then placed for the
        // new time and recorded from that position. Recording before the move would store the
        // previous frame's place under the current time.
        for (int frame = 1; frame <= lapFrames; ++frame)
        {
            world.Step(dt);
            const float t = engine::Time::timeSinceLevelLoad();
            runner->transform()->SetPosition(PathAt(t));
            // At 480 frames the quarter is 120, so events 1 to 4 fall on frames 120, 240, 360 and
            // 480. The lower limit on fps keeps a lap at 80 frames or more, so the divisor can't
            // be zero.
            if (frame % (lapFrames / 4) == 0)
                recorder->RecordEvent(frame / (lapFrames / 4));
            recorder->Record(runner->transform()->position(), runner->transform()->rotation());
        }
        if (!recorder->FinishRecording("circle"))
        {
            std::fprintf(stderr, "the recording was not saved\n");
            return 1;
        }
        const int loaded = recorder->BuildFileNamesForLevel("circle", GhostManager::CompareType::TIME);
        std::printf("recorded %zu samples; %d recording(s) of level circle in %s\n",
                    recorder->recordedFrames().size(), loaded, GhostManager::GhostFolder().c_str());
        // Index 0 is the first entry of the list just built by time. The result is an optional,
        // and without a recording there is nothing to play, so the run ends with code 1.
        std::optional<GhostManager::GhostData> recording = recorder->GetAndRemoveGhostData(0);
        if (!recording)
            return 1;

        // Second lap: the fastest recording of the level plays beside the runner.
        engine::GameObject* ghost = Ball("Ghost", engine::Color(0.3f, 0.6f, 1.0f));
        ghost->transform()->SetPosition(PathAt(0.0f) * (GHOST_RADIUS / RADIUS));
        auto* controller = ghost->AddComponent<GhostRunner>();
        auto* player = ghost->AddComponent<GhostPlayer>();
        player->SetLerpTime(0.5f);
        player->SetPhysicsStepUpdate(false);
        // The controller is registered before playback starts, so that the player has a receiver
        // for its positions and events from the first one on.
        player->RegisterAIController(controller);
        player->StartPlayback(*recording);
        controller->playback = player;
        // Playback begins at zero while the level clock keeps running, so the start time is
        // subtracted to put the runner back at the beginning of its circle, level with the ghost.
        const float lapStart = engine::Time::timeSinceLevelLoad();
        // A headless run allows 30 frames beyond the lap for the ghost to report its finish. A run
        // with a picture stops after a third of the lap, 160 frames at 60 per second, so both
        // balls are caught on their way round.
        const int frames = options.screenshot.empty() ? lapFrames + 30 : lapFrames / 3;
        for (int frame = 0; frame < frames && !controller->finished; ++frame)
        {
            world.Step(dt);
            runner->transform()->SetPosition(PathAt(engine::Time::timeSinceLevelLoad() - lapStart));
        }
        std::printf("ghost %s; largest gap from the recorded path: %.3f\n",
                    controller->finished ? "finished its lap" : "still running", controller->worstGap);

        // Draw: the last frame, read back before the swap.
        if (backend != nullptr)
        {
            // One more step draws the frame to be saved. The pixels are read before SwapBuffers
            // because OpenGL leaves the back buffer's contents undefined after a swap.
            world.Step(dt);
            std::vector<uint8_t> rgba;
            int width = 0;
            int height = 0;
            std::string error;
            if (!backend->ReadPixels(rgba, width, height) ||
                !engine::gl::Screenshot::WritePng(options.screenshot, width, height, rgba, &error))
            {
                std::fprintf(stderr, "cannot write %s: %s\n", options.screenshot.c_str(), error.c_str());
                // The failure is kept in status instead of returning here, so the swap and the
                // ordered shutdown below still take place.
                status = 1;
            }
            window->SwapBuffers();
        }
        // Unload: the world (and its renderer) goes before the window.
    }
    window.reset();
    return status;
}
