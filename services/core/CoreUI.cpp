/*
 * Creates the canvas for the service layer's pop-ups and hands it out through a stored reference,
 * which stays unset until Initialise runs with a world present.
 */
#include "services/core/CoreUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace VQCore {

void CoreUI::Initialise()
{
    if (engine::World::TryCurrent() == nullptr)
    {
        return;
    }
    engine::GameObject* go = engine::GameObject::Create(CANVAS_OBJECT_NAME);
    engine::Object::DontDestroyOnLoad(go);
    engine::Canvas* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(SORTING_ORDER);
    m_canvas = canvas;
}

engine::Canvas* CoreUI::GetCanvas() const
{
    return m_canvas.Get();
}

void CoreUI::ShowPopUpInfo(const std::function<void()>& closedCallback, const std::string& overrideBodyText)
{
    engine::Log::Info("PopUpInfo: " + overrideBodyText);
    // An empty std::function would throw when called, so a missing callback is skipped.
    if (closedCallback)
    {
        closedCallback();
    }
}

} // namespace VQCore
