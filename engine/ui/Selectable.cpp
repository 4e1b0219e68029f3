/*
 * Keeps two pointer flags, set and cleared by the pointer handlers, and derives the selection
 * state from them on demand together with interactability and the event system's selected object.
 * No state is stored, so a change in a canvas group shows at the next query.
 */
#include "engine/ui/Selectable.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Selectable::Selectable() = default;

Selectable::~Selectable() = default;

void Selectable::Reflect(TypeBuilder<Selectable>& type)
{
    type.Base<Behaviour>();
    type.Field("m_interactable", &Selectable::m_interactable);
}

void Selectable::OnDisable()
{
    // A disabled control must not come back still looking pressed or hovered.
    m_pointerInside = false;
    m_pointerDown = false;
}

bool Selectable::IsInteractable() const
{
    return m_interactable && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const
{
    if (!IsInteractable())
        return SelectionState::DISABLED;
    // The order sets the priority: a pressed control is usually also selected and hovered, yet
    // reports PRESSED.
    if (m_pointerDown)
        return SelectionState::PRESSED;
    const EventSystem* events = EventSystem::current();
    if (events != nullptr && events->currentSelectedGameObject() == gameObject())
        return SelectionState::SELECTED;
    return m_pointerInside ? SelectionState::HIGHLIGHTED : SelectionState::NORMAL;
}

void Selectable::OnPointerDown(const PointerEventData& eventData)
{
    if (!IsInteractable())
        return;
    m_pointerDown = true;
    if (EventSystem* events = EventSystem::current())
        events->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerUp(const PointerEventData& eventData)
{
    // Not gated by IsInteractable, so a press still ends if the control was blocked meanwhile.
    m_pointerDown = false;
}

void Selectable::OnPointerEnter(const PointerEventData& eventData)
{
    m_pointerInside = true;
}

void Selectable::OnPointerExit(const PointerEventData& eventData)
{
    m_pointerInside = false;
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Selectable);
