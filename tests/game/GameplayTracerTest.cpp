/*
 * Checks the lines the gameplay tracer prints when the top screen changes. The tracer writes to a
 * stream held in memory and takes its frame number from a callback fixed at 7, so the whole text
 * can be compared.
 */
#include "game/GameplayTracer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "template/scenes/Screen.h"
#include "template/scenes/ScreenManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The tracer writing into memory, on frame 7.
class GameplayTracerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // open_memstream updates the buffer pointer and size when the stream is flushed or closed,
        // so they are not to be read before that.
        m_out = open_memstream(&m_buffer, &m_size);
        ASSERT_NE(m_out, nullptr);
        m_tracer = new GameplayTracer(m_out, [] { return 7LL; });
    }
    void TearDown() override
    {
        // The tracer goes first because it writes to the stream. The buffer is freed last, since
        // closing the stream may still write to it.
        delete m_tracer;
        std::fclose(m_out);
        std::free(m_buffer);
    }

    std::string Written()
    {
        std::fflush(m_out);
        return std::string(m_buffer, m_size);
    }

    engine::World m_world;
    std::FILE* m_out = nullptr;
    char* m_buffer = nullptr;
    size_t m_size = 0;
    GameplayTracer* m_tracer = nullptr;
};

TEST_F(GameplayTracerTest, ScreenChangesPrintTheTopScreensTemplatePathOrNone)
{
    // One screen has a resource path and prints it; the other has none and prints its object's
    // name.
    auto* screen =
        engine::GameObject::Create("Screen-GameOver(Clone)")->AddComponent<VQUserInterface::Screen>();
    auto* built = engine::GameObject::Create("Built In Code")->AddComponent<VQUserInterface::Screen>();
    screen->SetResourcePath("Prefabs/Screens/Screen-GameOver");

    VQUserInterface::ScreenManager::ScreenChanged.Invoke(screen);
    VQUserInterface::ScreenManager::ScreenChanged.Invoke(built);
    VQUserInterface::ScreenManager::ScreenChanged.Invoke(nullptr);

    EXPECT_EQ(Written(),
              "F7 Screen Prefabs/Screens/Screen-GameOver\nF7 Screen Built In Code\nF7 Screen NONE\n");
}

} // namespace
