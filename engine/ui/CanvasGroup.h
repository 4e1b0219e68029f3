#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Fades and gates a whole UI sub-tree at once.
class CanvasGroup : public Behaviour
{
public:
    CanvasGroup();
    ~CanvasGroup() override;

    // Multiplies the alpha of every graphic below; 1 by default.
    float alpha() const { return m_alpha; }
    // Clamped to [0, 1]; NaN is ignored.
    void SetAlpha(float alpha);

    // Whether the elements below accept input.
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    // Whether the elements below catch pointer presses (false lets them
    // through to what lies behind).
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_blocksRaycasts = value; }

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

} // namespace engine
