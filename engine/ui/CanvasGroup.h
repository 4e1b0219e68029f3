#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

// Fades and gates a whole UI sub-tree at once. Groups nest: their effects
// combine up the hierarchy until a group that ignores its parents. Only
// enabled groups on active objects count.
class CanvasGroup : public Behaviour
{
public:
    CanvasGroup();
    ~CanvasGroup() override;

    static void Reflect(TypeBuilder<CanvasGroup>& type);

    // Multiplies the alpha of every graphic below; 1 by default.
    float alpha() const { return m_alpha; }
    // Clamped to [0, 1]; NaN is ignored.
    void SetAlpha(float alpha);

    // Whether the elements below accept input (buttons click); a group that
    // is not interactable still catches presses.
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    // Whether the elements below catch pointer presses (false lets them
    // through to what lies behind).
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_blocksRaycasts = value; }
    // Stops the groups above this one from having a say.
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { m_ignoreParentGroups = value; }

    // The combined effect of the groups at and above `object`.
    static float EffectiveAlpha(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace engine
