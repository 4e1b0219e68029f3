// grondal: the game. Parses flags and wires the layers; everything else
// lives in the libraries.

#include "FrameTimeHistogram.h"
#include "Options.h"
#include "TraceAnalyticsProvider.h"
#include "WindowRunner.h"
#if defined(__EMSCRIPTEN__)
#include "WebMainLoop.h"
#endif

#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SqlitePrefs.h"
#include "engine/pointer/ColliderPointer.h"
#include "engine/tween/TweenManager.h"
#include "game/GameplayTracer.h"
#include "game/save/ProjectSaveDataInterface.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/core/Bootstrap.h"
#include "services/facade/Gantry.h"
#include "services/facade/GantryAnalyticsAccess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace {

volatile std::sig_atomic_t s_stopRequested = 0;

void OnSignal(int)
{
    s_stopRequested = 1;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "grondal: %s\n", message.c_str());
    return 2;
}

std::filesystem::path DefaultContentDir(const char* argv0)
{
    // Installed layout first (bin/../share/grondal/content), then the source tree.
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", error);
    if (!error)
    {
        const std::filesystem::path installed =
            exe.parent_path().parent_path() / "share" / "grondal" / "content";
        if (std::filesystem::is_directory(installed / "scenes", error))
            return installed;
    }
    (void)argv0;
    return GRONDAL_SOURCE_CONTENT_DIR;
}

// Scripts are typed or generated line by line; a bigger file is a mistake, not a script.
constexpr std::uintmax_t MAX_SCRIPT_BYTES = 16u << 20;

// The scripted input of --script, parsed whole before anything runs.
std::optional<std::vector<engine::ScriptedInput::Command>> LoadScript(const std::string& scriptFile,
                                                                      std::string* error = nullptr)
{
    const auto refuse =
        [error](std::string message) -> std::optional<std::vector<engine::ScriptedInput::Command>> {
        if (error != nullptr)
            *error = std::move(message);
        return std::nullopt;
    };
    std::error_code status;
    if (std::filesystem::is_directory(scriptFile, status))
        return refuse("the script '" + scriptFile + "' is a folder, not a file");
    if (std::filesystem::exists(scriptFile, status) && !std::filesystem::is_regular_file(scriptFile, status))
        return refuse("the script '" + scriptFile + "' is not a regular file");
    if (const std::uintmax_t size = std::filesystem::file_size(scriptFile, status);
        !status && size > MAX_SCRIPT_BYTES)
    {
        return refuse("the script '" + scriptFile + "' is " + std::to_string(size) +
                      " bytes; scripts are at most " + std::to_string(MAX_SCRIPT_BYTES) + " bytes");
    }
    std::ifstream file(scriptFile, std::ios::binary);
    if (!file)
        return refuse("cannot read the script '" + scriptFile + "'");
    std::stringstream text;
    text << file.rdbuf();
    std::string parseError;
    auto parsed = engine::ScriptedInput::Parse(text.str(), &parseError);
    if (!parsed)
        return refuse(scriptFile + ":" + parseError);
    return parsed;
}

// The player's saves. A second game on the same data dir is refused here, before anything runs.
bool OpenSaves(const std::filesystem::path& dataDir, std::string* error = nullptr)
{
    try
    {
        engine::PlayerPrefs::SetStorage(engine::SqlitePrefs::Open(dataDir.string()));
    } catch (const engine::PrefsError& e)
    {
        if (error != nullptr)
            *error = e.what();
        return false;
    }
    engine::Application::SetPersistentDataPath(dataDir.string());
    // The store asks the game for its own buckets when the start-up component creates it.
    VQCore::Bootstrap::SetSaveDataDelegate(&ProjectSaveDataInterface::Instance());
    return true;
}

// The script when there is one, else the window's mouse, touch and keys.
void WireInput(engine::World& world, WindowRunner* window, std::vector<engine::ScriptedInput::Command> script)
{
    if (!script.empty())
    {
        auto scripted = std::make_unique<engine::ScriptedInput>(std::move(script));
        // tap-object presses UI elements by name, and objects where the main camera shows them.
        scripted->SetObjectLocator(&engine::ColliderPointer::LocateTapTarget);
        world.input().SetBackend(std::move(scripted));
    }
    else if (window != nullptr)
    {
        // The window owns the SDL event queue and hands every event on to the input backend.
        auto sdlInput = std::make_unique<engine::SdlInput>();
        engine::SdlInput* input = sdlInput.get();
        engine::SdlWindow& sdlWindow = window->window();
        input->SetWindowSize(sdlWindow.width(), sdlWindow.height(), sdlWindow.drawableWidth(),
                             sdlWindow.drawableHeight());
        sdlWindow.SetEventListener([input](const SDL_Event& event) { input->HandleEvent(event); });
        world.input().SetBackend(std::move(sdlInput));
    }
}

// Plays frames until --frames, a quit request or a signal.
void RunFrames(engine::World& world, WindowRunner* window, const Options& options, FrameTimeHistogram& stats)
{
    float lastTimeScale = engine::Time::timeScale();
    auto previous = std::chrono::steady_clock::now();
    for (int64_t frame = 0; !options.frames || frame < *options.frames; ++frame)
    {
        if (window != nullptr)
        {
            window->PollEvents();
            if (window->paused() && !world.quitRequested())
            {
                // Paused frames are not played: time stands still until focus returns.
                window->WaitWhilePaused();
                previous = std::chrono::steady_clock::now();
                --frame;
                continue;
            }
        }
        if (s_stopRequested || world.quitRequested())
            break;
        float dt = 0.0f;
        if (options.fixedDt)
        {
            dt = *options.fixedDt;
        }
        else
        {
            // Real time, capped at 60 frames per second; the first frame starts at once, one
            // nominal frame long.
            auto now = std::chrono::steady_clock::now();
            const auto minimum = std::chrono::microseconds(16667);
            if (frame == 0)
                previous = now - minimum;
            else if (now - previous < minimum)
            {
                std::this_thread::sleep_for(minimum - (now - previous));
                now = std::chrono::steady_clock::now();
            }
            dt = std::chrono::duration<float>(now - previous).count();
            previous = now;
        }
        const auto start = std::chrono::steady_clock::now();
        world.Step(dt);
        if (window != nullptr)
            window->EndFrame(!options.screenshotFile.empty() &&
                             (!options.frames || frame + 1 == *options.frames));
        if (options.bench)
            stats.Add(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());

        const float timeScale = engine::Time::timeScale();
        if (timeScale != lastTimeScale)
        {
            char line[96];
            std::snprintf(line, sizeof line, "F%lld time scale %.4f (physics step %.5f s)",
                          static_cast<long long>(engine::Time::frameCount() - 1),
                          static_cast<double>(timeScale),
                          static_cast<double>(engine::Time::fixedDeltaTime()));
            engine::Log::Debug(line);
            lastTimeScale = timeScale;
        }
    }
}

int Run(const Options& options)
{
    const std::filesystem::path contentDir =
        options.contentDir.empty() ? DefaultContentDir(nullptr) : std::filesystem::path(options.contentDir);
    std::error_code error;
    if (!std::filesystem::is_directory(contentDir, error))
        return Fail("the content folder '" + contentDir.string() + "' " +
                    (std::filesystem::exists(contentDir, error) ? "is not a folder" : "does not exist") +
                    " (use --content DIR)");

    const std::filesystem::path dataDir =
        options.dataDir.empty() ? std::filesystem::path(engine::Application::DefaultPersistentDataPath())
                                : std::filesystem::path(options.dataDir);
    std::filesystem::create_directories(dataDir, error);
    if (error)
        return Fail("cannot create the data folder '" + dataDir.string() + "': " + error.message());

    std::vector<engine::ScriptedInput::Command> script;
    if (!options.scriptFile.empty())
    {
        std::string scriptError;
        auto loaded = LoadScript(options.scriptFile, &scriptError);
        if (!loaded)
            return Fail(scriptError);
        script = std::move(*loaded);
    }

    if (options.headless && !options.screenshotFile.empty())
        return Fail(
            "--screenshot needs the window renderer: drop --headless (SDL_VIDEODRIVER=offscreen draws "
            "without a display)");

    std::string savesError;
    if (!OpenSaves(dataDir, &savesError))
    {
        std::fprintf(stderr, "grondal: %s\n", savesError.c_str());
        return 1;
    }
    // From here on a stop request ends the frames and the quit path saves. A closed hang-up
    // line is such a request.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGHUP, OnSignal);
    struct StorageReset
    {
        ~StorageReset() { engine::PlayerPrefs::SetStorage(nullptr); }
    } storageReset;

    engine::Log::SetVerbose(options.verbose);
    engine::Screen::SetSize(options.width, options.height);
    engine::Random::InitState(static_cast<int>(options.seed));

    engine::World world;
    world.tweens().Seed(options.seed);
    // Declared after the world, so it goes first and takes its GL objects with it.
    std::unique_ptr<WindowRunner> window;
    if (!options.headless)
    {
        std::string windowError;
        window = WindowRunner::Open(world, options.width, options.height, &windowError);
        if (window == nullptr)
        {
            std::fprintf(stderr, "grondal: %s (use --headless to run without a window)\n",
                         windowError.c_str());
            return 1;
        }
    }
    world.SetContent(std::make_unique<engine::ContentDatabase>(contentDir));
    world.content()->Install(world);

    WireInput(world, window.get(), std::move(script));
    // A missing audio device leaves the game silent, with one log line.
    world.System<engine::AudioSystem>().OpenOutput(options.headless);

    std::unique_ptr<GameplayTracer> tracer;
    if (options.trace)
        tracer = std::make_unique<GameplayTracer>(
            stdout, [] { return static_cast<long long>(engine::Time::frameCount()); });

    const auto& buildList = world.sceneManager().buildList();
    if (buildList.empty())
        return Fail(contentDir.string() + "/build.json lists no scene to start with");
    // From the first scene on, components hold the session's progress: whatever stops the play,
    // a broken stage found at its reload included, goes through the quit path and its save.
    FrameTimeHistogram stats;
    std::string playError;
    int playExit = 0;
    try
    {
        world.sceneManager().LoadScene(buildList.front());
        world.sceneManager().FlushPending();
        // The start-up component of the first scene has created the analytics service by now.
        if (options.trace)
        {
            if (Gantry::AnalyticsAccess* analytics = Gantry::Analytics())
                analytics->GetAnalyticsManager().AddProvider(
                    std::make_unique<TraceAnalyticsProvider>(stdout));
        }
#if defined(__EMSCRIPTEN__)
        // In a browser the page owns the frame loop; this does not return.
        if (window != nullptr)
            WebMainLoop::Run(world, *window);
#endif
        RunFrames(world, window.get(), options, stats);
    } catch (const engine::ContentError& e)
    {
        playError = e.what();
        playExit = 2;
    } catch (const std::exception& e)
    {
        playError = e.what();
        playExit = 1;
    }

    // The quit path: every component hears it, so saves happen.
    world.Quit();
    tracer.reset();
    if (playExit != 0)
        std::fprintf(stderr, "grondal: %s\n", playError.c_str());
    const std::string& quitFailure = engine::Application::quitFailure();
    if (!quitFailure.empty())
        std::fprintf(stderr, "grondal: %s\n", quitFailure.c_str());
    if (playExit != 0)
        return playExit;
    if (window != nullptr && !options.screenshotFile.empty())
    {
        std::string screenshotError;
        if (!window->WriteScreenshot(options.screenshotFile, &screenshotError))
        {
            std::fprintf(stderr, "grondal: %s\n", screenshotError.c_str());
            return 1;
        }
    }
    if (options.bench)
        stats.Print(stdout);
    return quitFailure.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The trace (standard output) and the log (standard error) interleave line by line.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // A reader of the trace that goes away (grondal --trace | head) ends the trace, not the game:
    // writes to the closed pipe fail and the game plays on to its own end and saves.
    std::signal(SIGPIPE, SIG_IGN);
    try
    {
        std::vector<std::string> args(argv + 1, argv + argc);
        Options options;
        std::string error;
        if (!Options::Parse(args, options, &error))
            return Fail(error);
        if (options.help)
        {
            std::fputs(Options::Usage(), stdout);
            return 0;
        }
        return Run(options);
    } catch (const engine::ContentError& e)
    {
        return Fail(e.what());
    } catch (const std::bad_alloc&)
    {
        std::fprintf(stderr, "grondal: out of memory\n");
        return 1;
    } catch (const std::exception& e)
    {
        std::fprintf(stderr, "grondal: %s\n", e.what());
        return 1;
    }
}
