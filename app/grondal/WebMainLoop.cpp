#if defined(__EMSCRIPTEN__)

#include "WebMainLoop.h"

#include "WindowRunner.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/pointer/ColliderPointer.h"
#include "services/facade/Gantry.h"
#include "services/facade/GantryCoreAccess.h"
#include "services/store/BucketUseStats.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>

namespace {

struct LoopState
{
    engine::World* world = nullptr;
    WindowRunner* window = nullptr;
    double previousMs = 0.0;
    bool hidden = false;
    bool ended = false;
};

LoopState s_loop;

// A hidden page gets no frames; after it shows again the first frame is not a jump in time.
constexpr float MAX_FRAME_SECONDS = 0.1f;

void End()
{
    s_loop.ended = true;
    emscripten_cancel_main_loop();
    s_loop.world->Quit();
    std::fflush(stdout);
}

void Frame(void*)
{
    if (s_loop.ended)
        return;
    const double now = emscripten_get_now();
    try
    {
        s_loop.window->PollEvents();
        if (s_loop.world->quitRequested())
        {
            End();
            return;
        }
        if (s_loop.window->paused() || s_loop.hidden)
        {
            s_loop.previousMs = now;
            return;
        }
        const float dt = std::min(static_cast<float>((now - s_loop.previousMs) / 1000.0), MAX_FRAME_SECONDS);
        s_loop.previousMs = now;
        s_loop.world->Step(dt);
        s_loop.window->EndFrame(false);
    } catch (const std::exception& e)
    {
        std::fprintf(stderr, "grondal: %s\n", e.what());
        End();
    }
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void grondal_page_visible(int visible)
{
    if (s_loop.world == nullptr || s_loop.ended || s_loop.hidden == (visible == 0))
        return;
    s_loop.hidden = visible == 0;
    s_loop.world->SendApplicationPause(s_loop.hidden);
}

// Where the named scene object shows on screen, as "x y" in the script's coordinates (0..1, origin
// bottom-left), or "" when it is not on screen: browser tests touch objects by name, as scripts do.
extern "C" EMSCRIPTEN_KEEPALIVE const char* grondal_locate(const char* name)
{
    static char text[64];
    text[0] = '\0';
    if (s_loop.world == nullptr || name == nullptr)
        return text;
    const std::optional<engine::Vector2> at = engine::ColliderPointer::LocateTapTarget(name);
    if (at && engine::Screen::width() > 0 && engine::Screen::height() > 0)
        std::snprintf(text, sizeof text, "%.5f %.5f",
                      static_cast<double>(at->x / static_cast<float>(engine::Screen::width())),
                      static_cast<double>(at->y / static_cast<float>(engine::Screen::height())));
    return text;
}

void WebMainLoop::Run(engine::World& world, WindowRunner& window)
{
    s_loop.world = &world;
    s_loop.window = &window;
    s_loop.previousMs = emscripten_get_now();
    // Tells the page (and its tests) that the saves came back from the browser's storage.
    if (Gantry::CoreAccess* core = Gantry::Core(); core != nullptr && core->GetSaveDataManager() != nullptr)
        std::fprintf(stderr, "web: boot %d\n",
                     core->GetSaveDataManager()->GetInt(VQCore::SaveData::BucketUseStats::STATS_BOOT_COUNT));
    // Handing over the loop unwinds to the page, and the exception handlers on the way give back
    // the stack of main and Run, where the world and the window live. Every later call into the
    // game, a frame or an input event, starts below this point instead.
    EM_ASM({
        var gameStack = stackSave();
        addOnPostRun(function() { stackRestore(gameStack); });
    });
    emscripten_set_main_loop_arg(&Frame, nullptr, 0, 1);
    __builtin_unreachable();
}

#endif
