#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// Base of UI controls the user presses (Button). Pressing one makes it the
// event system's selected object; its state follows the pointer.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler
{
public:
    enum class SelectionState
    {
        NORMAL,
        HIGHLIGHTED,
        PRESSED,
        SELECTED,
        DISABLED,
    };

    Selectable();
    ~Selectable() override;

    static void Reflect(TypeBuilder<Selectable>& type);

    void OnDisable() override;

    // True by default.
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    // Interactable itself and allowed by every canvas group above it.
    bool IsInteractable() const;

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return m_pointerInside; }
    bool isPointerDown() const { return m_pointerDown; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;

private:
    bool m_interactable = true;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
};

} // namespace engine
