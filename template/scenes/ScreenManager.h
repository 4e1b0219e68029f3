#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "services/MonoSingleton.h"

#include <string>
#include <vector>

namespace engine {
class Canvas;
class CanvasScaler;
} // namespace engine

namespace VQUserInterface {

class Screen;

// The stack of full-screen menus. The top screen is the one shown; screens
// are copies of templates created under the root canvas, and a screen that
// leaves the stack is deactivated and destroyed (at the end of the frame).
//
// The variants taking a path load the template at that resource path
// ("Prefabs/Screens/Screen-StartScreen") and use its Screen component as the
// model. Operations that cannot create a screen (no root canvas, no model, no
// Screen template at the path) log a line, leave the stack as it is and
// return null.
class ScreenManager : public MonoSingleton<ScreenManager>
{
public:
    // Raised after every push, replace and pop with the screen now on top
    // (null when the stack is left empty).
    static inline engine::Delegate<Screen*> ScreenChanged;

    // Screens are created under this canvas; set it before the first push.
    void SetRootCanvas(engine::Canvas* canvas);

    // Shows a new screen on top. pushBehind draws it behind the previous top
    // although it is the new top; disablePreviousScreen hides the previous
    // top, which stays on the stack.
    Screen* PushScreen(const std::string& screenDir, bool pushBehind, bool disablePreviousScreen);
    Screen* PushScreen(Screen* model, bool pushBehind, bool disablePreviousScreen);
    // Swaps the top screen (destroyed) for a new one.
    Screen* ReplaceScreen(const std::string& screenDir, bool pushBehind);
    Screen* ReplaceScreen(Screen* model, bool pushBehind);
    // Destroys screens from the top until stackLevel screens remain, then
    // pushes the new one. A level at or above the stack size only hides the
    // previous top.
    void ReplaceScreenAtStackLevel(const std::string& screenDir, int stackLevel);
    Screen* ReplaceScreenAtStackLevel(Screen* model, int stackLevel);
    Screen* ReplaceAllScreens(const std::string& screenDir);
    Screen* ReplaceAllScreens(Screen* model);
    // Destroys the top screen and shows the one below; returns the new top,
    // or null. Does nothing on an empty stack.
    Screen* PopScreen();

    Screen* GetCurrentScreen() const;
    // Bottom first; the last entry is the current screen.
    std::vector<Screen*> GetScreenStack() const;
    int GetScreenStackCount() const;

    engine::Canvas* GetCanvas() const;
    // The canvas scaler's reference resolution; zero without a scaler.
    engine::Vector2 GetCanvasRefResolution() const;
    // The size of the canvas rectangle; zero without a canvas.
    engine::Vector2 GetCanvasResolution() const;

    void Init() override {}

    static void Reflect(engine::TypeBuilder<ScreenManager>& type);

private:
    static Screen* LoadModel(const std::string& screenDir);
    Screen* CreateInstance(Screen* model);
    // Screens destroyed from outside have left the stack.
    void DropDeadScreens();
    Screen* PopTop();
    void DoScreenSwap(Screen* previous, Screen* next, bool disablePreviousScreen);

    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::CanvasScaler> m_canvasScaler;
    std::vector<engine::Ref<Screen>> m_screenStack;
    std::vector<engine::Ref<Screen>> m_screensToDestory;
};

} // namespace VQUserInterface
