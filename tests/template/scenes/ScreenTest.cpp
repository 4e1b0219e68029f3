/*
 * Checks that the two input handlers of a Screen, for the back button and for the backdrop, both
 * pop the top screen so that the one below is shown again. One test body serves both, with the
 * handler passed in as a member function pointer.
 */
#include "template/scenes/Screen.h"

#include "engine/content/ContentDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "template/scenes/ScreenManager.h"

#include <gtest/gtest.h>

#include <string>

using VQUserInterface::Screen;
using VQUserInterface::ScreenManager;

namespace {

struct BackCase
{
    const char* name;
    void (Screen::*press)();
};

class ScreenBack : public ::testing::TestWithParam<BackCase>
{
};

TEST_P(ScreenBack, PopsTheTopScreenByDefault)
{
    engine::World world;
    engine::ContentDatabase::Mount(world, GRONDAL_FIXTURES_DIR "/scenes");
    // The handlers take no arguments and so must find the manager themselves; the test therefore
    // works on the shared instance instead of adding its own.
    ScreenManager* manager = ScreenManager::Instance();
    manager->SetRootCanvas(engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>());
    const engine::Ref<Screen> below = manager->PushScreen("Prefabs/Screens/Screen-Start", false, true);
    const engine::Ref<Screen> top = manager->PushScreen("Prefabs/Screens/Screen-Game", false, true);

    (top.Get()->*GetParam().press)();
    // The popped screen is destroyed when the frame ends; before this step top would still be
    // alive.
    world.Step(1.0f / 60.0f);

    EXPECT_FALSE(top);
    EXPECT_EQ(manager->GetCurrentScreen(), below.Get());
    EXPECT_TRUE(below->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Presses, ScreenBack,
                         ::testing::Values(BackCase{"BackButton", &Screen::OnBackPressed},
                                           BackCase{"Backdrop", &Screen::OnBlackClicked}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
