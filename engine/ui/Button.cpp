/*
 * Gates a pointer click on the enabled and interactable state, tested once before any call runs,
 * so a bound call that disables the button does not hold back the code listeners.
 */
#include "engine/ui/Button.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

Button::Button() = default;

Button::~Button() = default;

void Button::Reflect(TypeBuilder<Button>& type)
{
    type.Base<Selectable>();
    type.Field("m_onClick", &Button::m_onClick);
}

void Button::OnPointerClick(const PointerEventData& eventData)
{
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    Press();
}

void Button::Press()
{
    PersistentCall::InvokeAll(m_onClick);
    onClick.Invoke();
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Button);
