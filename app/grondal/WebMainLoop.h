#pragma once

namespace engine {
class World;
}
class WindowRunner;

// The frame loop in a browser, which owns the frame: the page calls back once per display
// frame. Run hands the loop to the browser and does not return; the world, the window and
// whatever else the caller holds stay alive. The page's visibility reaches the game as the
// application pause, so hiding the page saves.
class WebMainLoop
{
public:
    [[noreturn]] static void Run(engine::World& world, WindowRunner& window);
};
