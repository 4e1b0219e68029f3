#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Delegate.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace engine {

// A control that clicks: a press and release over it while it is
// interactable, enabled and on an active object. A click runs the calls bound
// in content (m_onClick, in order), then the listeners added from code.
class Button : public Selectable, public IPointerClickHandler
{
public:
    Button();
    ~Button() override;

    static void Reflect(TypeBuilder<Button>& type);

    void OnPointerClick(const PointerEventData& eventData) override;

    // Listeners added from code; not copied with the button.
    Delegate<> onClick;
    // Calls bound in content, copied with the button (targets inside a
    // copied template point at the copies).
    std::vector<PersistentCall>& persistentCalls() { return m_onClick; }
    const std::vector<PersistentCall>& persistentCalls() const { return m_onClick; }

private:
    void Press();

    std::vector<PersistentCall> m_onClick;
};

} // namespace engine
