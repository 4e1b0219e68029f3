/*
 * Feeds SDL events to the window and checks the results: pause, focus and quit notifications,
 * full-screen state and the events passed to a listener. HandleEvent delivers one constructed
 * event directly, while PollEvents goes through SDL's queue after SDL_PushEvent. The fixture
 * gathers notifications in log and event types in heard, and the tests compare against these.
 */
#include "GlTestWindow.h"

#include <SDL.h>

using namespace engine;

namespace {

// Every application notification, in order.
class AppRecorder : public Behaviour
{
public:
    // Points to the fixture's log and must be set before the first notification, since the
    // callbacks write through it.
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { log->push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

SDL_Event WindowEvent(SDL_WindowEventID id)
{
    // Zero-initialised, so the fields a test does not set have a defined value.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

class SdlWindowTest : public gltest::GlTest
{
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // A skip in the base SetUp returns only from that call, so without this check the lines
        // below would run with no world and a null window.
        if (window == nullptr)
            return;
        GameObject::Create("Recorder")->AddComponent<AppRecorder>()->log = &log;
        window->SetEventListener([this](const SDL_Event& event) { heard.push_back(event.type); });
    }

    std::vector<std::string> log;
    std::vector<Uint32> heard;
};

TEST_F(SdlWindowTest, OpensAtTheAskedSizeAndSetsTheScreen)
{
    EXPECT_EQ(window->drawableWidth(), WIDTH);
    EXPECT_EQ(window->drawableHeight(), HEIGHT);
    EXPECT_EQ(Screen::width(), WIDTH);
    EXPECT_EQ(Screen::height(), HEIGHT);
    EXPECT_STREQ(SDL_GetWindowTitle(window->handle()), "Grondal");
    EXPECT_NE(SDL_GetWindowFlags(window->handle()) & SDL_WINDOW_RESIZABLE, 0u);
}

TEST_F(SdlWindowTest, FocusLossIsAPauseReportedOnceAndFocusBackResumes)
{
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(window->paused());
    // Minimised while already paused: no second pause.
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    // Restoring the window does not end the pause while focus is still missing; only regaining
    // focus does.
    EXPECT_TRUE(window->paused());
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(window->paused());
    // Focus loss gives blur then pause, minimising and restoring add nothing, and regained focus
    // gives focus then resume.
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
}

TEST_F(SdlWindowTest, MinimisingPausesWithoutAFocusNotification)
{
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    // The exact comparison also proves that neither blur nor focus was logged.
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(SdlWindowTest, ClosingTheWindowAsksTheWorldToQuit)
{
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(window->closeRequested());
    EXPECT_TRUE(world->quitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->PollEvents();
    EXPECT_TRUE(world->quitRequested());
}

TEST_F(SdlWindowTest, EveryPolledEventReachesTheListener)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    SDL_PushEvent(&key);
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    window->PollEvents();
    // Searches for the types instead of comparing the whole list, because SDL can queue events of
    // its own besides the pushed ones.
    EXPECT_NE(std::find(heard.begin(), heard.end(), static_cast<Uint32>(SDL_KEYDOWN)), heard.end());
    EXPECT_NE(std::find(heard.begin(), heard.end(), static_cast<Uint32>(SDL_USEREVENT)), heard.end());
}

TEST_F(SdlWindowTest, F11TogglesFullScreen)
{
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    window->HandleEvent(f11);
    EXPECT_TRUE(window->fullscreen());
    // A held key repeats; only a fresh press toggles.
    f11.key.repeat = 1;
    window->HandleEvent(f11);
    EXPECT_TRUE(window->fullscreen());
    // A repeat of 0 marks a fresh press; no key-up event is needed in between for the second
    // toggle.
    f11.key.repeat = 0;
    window->HandleEvent(f11);
    EXPECT_FALSE(window->fullscreen());
}

} // namespace
