/*
 * Runs the menu stack through one sequence: create the new screen, change the stack, swap what is
 * visible, then raise ScreenChanged. Creation comes first so that a failure returns before the
 * stack is touched. Screens leaving the stack wait in m_screensToDestory until DoScreenSwap hides
 * the old top, shows the new one and destroys those waiting. Stack entries read null once their
 * screen has been destroyed elsewhere, so readers skip them and changes to the stack drop them.
 */
#include "template/scenes/ScreenManager.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "template/scenes/Screen.h"

#include <algorithm>

namespace VQUserInterface {

void ScreenManager::SetRootCanvas(engine::Canvas* canvas)
{
    m_canvas = canvas;
    // The scaler is looked up once, here; one added to the canvas later is noticed only after
    // another call. A null canvas clears both references.
    m_canvasScaler = canvas != nullptr ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
}

Screen* ScreenManager::PushScreen(const std::string& screenDir, bool pushBehind, bool disablePreviousScreen)
{
    return PushScreen(LoadModel(screenDir), pushBehind, disablePreviousScreen);
}

Screen* ScreenManager::PushScreen(Screen* model, bool pushBehind, bool disablePreviousScreen)
{
    Screen* instance = CreateInstance(model);
    if (instance == nullptr)
        return nullptr;
    // Read before the push, as afterwards the new instance would itself be the current screen.
    Screen* previous = GetCurrentScreen();
    m_screenStack.push_back(instance);
    // Taking over the previous screen's sibling index affects drawing order only; the new screen
    // is still the top of the stack.
    if (pushBehind && previous != nullptr)
        instance->transform()->SetSiblingIndex(previous->transform()->GetSiblingIndex());
    DoScreenSwap(previous, instance, disablePreviousScreen);
    // Raised last, so listeners find the stack and the visible screens already updated.
    ScreenChanged.Invoke(instance);
    return instance;
}

Screen* ScreenManager::ReplaceScreen(const std::string& screenDir, bool pushBehind)
{
    return ReplaceScreen(LoadModel(screenDir), pushBehind);
}

Screen* ScreenManager::ReplaceScreen(Screen* model, bool pushBehind)
{
    Screen* instance = CreateInstance(model);
    if (instance == nullptr)
        return nullptr;
    // PopTop only removes the entry; the old screen is still alive, so its sibling index can be
    // read below and DoScreenSwap can hide it before destroying it.
    Screen* old = PopTop();
    if (old != nullptr)
    {
        if (pushBehind)
            instance->transform()->SetSiblingIndex(old->transform()->GetSiblingIndex());
        m_screensToDestory.push_back(old);
    }
    m_screenStack.push_back(instance);
    DoScreenSwap(old, instance, true);
    ScreenChanged.Invoke(instance);
    return instance;
}

void ScreenManager::ReplaceScreenAtStackLevel(const std::string& screenDir, int stackLevel)
{
    ReplaceScreenAtStackLevel(LoadModel(screenDir), stackLevel);
}

Screen* ScreenManager::ReplaceScreenAtStackLevel(Screen* model, int stackLevel)
{
    Screen* instance = CreateInstance(model);
    if (instance == nullptr)
        return nullptr;
    Screen* previous = GetCurrentScreen();
    // Negative levels are raised to 0 before the cast; cast directly, -1 would become a huge
    // size_t and no screen would be removed.
    const size_t keep = static_cast<size_t>(std::max(stackLevel, 0));
    // CreateInstance dropped the dead entries, so every entry counts.
    while (m_screenStack.size() > keep)
    {
        // With the stack A, B, C and level 1, C and B are queued for destruction and the result is
        // A, new. With level 3 or more nothing is queued, and C stays on the stack, hidden by the
        // swap.
        m_screensToDestory.push_back(m_screenStack.back());
        m_screenStack.pop_back();
    }
    m_screenStack.push_back(instance);
    DoScreenSwap(previous, instance, true);
    ScreenChanged.Invoke(instance);
    return instance;
}

Screen* ScreenManager::ReplaceAllScreens(const std::string& screenDir)
{
    return ReplaceAllScreens(LoadModel(screenDir));
}

Screen* ScreenManager::ReplaceAllScreens(Screen* model)
{
    return ReplaceScreenAtStackLevel(model, 0);
}

Screen* ScreenManager::PopScreen()
{
    Screen* popped = PopTop();
    if (popped == nullptr)
        return nullptr;
    // Queued before the swap, which destroys everything in the queue.
    m_screensToDestory.push_back(popped);
    Screen* top = GetCurrentScreen();
    // The screen below is activated even if an earlier push had hidden it. When the last screen
    // goes, top is null and the swap only hides and destroys.
    DoScreenSwap(popped, top, true);
    ScreenChanged.Invoke(top);
    return top;
}

Screen* ScreenManager::GetCurrentScreen() const
{
    // Being const, this steps over dead entries from the top down instead of erasing them.
    for (auto it = m_screenStack.rbegin(); it != m_screenStack.rend(); ++it)
    {
        if (Screen* screen = it->Get())
            return screen;
    }
    return nullptr;
}

std::vector<Screen*> ScreenManager::GetScreenStack() const
{
    std::vector<Screen*> stack;
    for (const engine::Ref<Screen>& entry : m_screenStack)
    {
        if (Screen* screen = entry.Get())
            stack.push_back(screen);
    }
    return stack;
}

int ScreenManager::GetScreenStackCount() const
{
    // Counts live screens, since the vector's own size may still include destroyed ones.
    return static_cast<int>(
        std::count_if(m_screenStack.begin(), m_screenStack.end(),
                      [](const engine::Ref<Screen>& entry) { return entry.Get() != nullptr; }));
}

engine::Canvas* ScreenManager::GetCanvas() const
{
    return m_canvas.Get();
}

engine::Vector2 ScreenManager::GetCanvasRefResolution() const
{
    const engine::CanvasScaler* scaler = m_canvasScaler.Get();
    return scaler != nullptr ? scaler->referenceResolution() : engine::Vector2::zero();
}

engine::Vector2 ScreenManager::GetCanvasResolution() const
{
    const engine::Canvas* canvas = m_canvas.Get();
    const engine::RectTransform* rect = canvas != nullptr ? canvas->rectTransform() : nullptr;
    // This is the canvas's actual size, whereas GetCanvasRefResolution gives the scaler's
    // configured one.
    return rect != nullptr ? rect->rect().size() : engine::Vector2::zero();
}

Screen* ScreenManager::LoadModel(const std::string& screenDir)
{
    // The path is written on the loaded template itself, and CreateInstance then hands it on to
    // each copy.
    Screen* model = engine::Resources::Load<Screen>(screenDir);
    if (model == nullptr)
        engine::Log::Error("ScreenManager: no screen template at \"" + screenDir + "\"");
    else
        model->SetResourcePath(screenDir);
    return model;
}

Screen* ScreenManager::CreateInstance(Screen* model)
{
    // LoadModel has already logged a template that failed to load, so a null model adds no second
    // message.
    if (model == nullptr)
        return nullptr;
    engine::Canvas* canvas = m_canvas.Get();
    if (canvas == nullptr)
    {
        engine::Log::Error("ScreenManager: no root canvas to show \"" + model->gameObject()->name() +
                               "\" on; call SetRootCanvas first",
                           this);
        return nullptr;
    }
    // Clearing dead entries here lets callers rely on the stack's size once creation has
    // succeeded.
    DropDeadScreens();
    // Keeps the template's local layout under the canvas.
    Screen* instance = engine::Instantiate(model, canvas->transform(), false);
    if (instance != nullptr)
        instance->SetResourcePath(model->resourcePath());
    return instance;
}

void ScreenManager::DropDeadScreens()
{
    std::erase_if(m_screenStack, [](const engine::Ref<Screen>& entry) { return entry.Get() == nullptr; });
}

Screen* ScreenManager::PopTop()
{
    DropDeadScreens();
    if (m_screenStack.empty())
        return nullptr;
    // Non-null, because the dead entries were dropped just above.
    Screen* top = m_screenStack.back().Get();
    m_screenStack.pop_back();
    return top;
}

void ScreenManager::DoScreenSwap(Screen* previous, Screen* next, bool disablePreviousScreen)
{
    if (previous != nullptr)
        previous->gameObject()->SetActive(!disablePreviousScreen);
    if (next != nullptr)
        next->gameObject()->SetActive(true);
    for (const engine::Ref<Screen>& doomed : m_screensToDestory)
    {
        // A screen may have been destroyed elsewhere while it was queued, so each one is checked
        // again.
        if (Screen* screen = doomed.Get())
            engine::Object::Destroy(screen->gameObject());
    }
    m_screensToDestory.clear();
}

void ScreenManager::Reflect(engine::TypeBuilder<ScreenManager>& type)
{
    type.Base<engine::Behaviour>();
}

} // namespace VQUserInterface

ENGINE_REGISTER_COMPONENT(VQUserInterface::ScreenManager);
