/*
 * Answers what a UI object's surrounding groups do to its alpha, input and raycasts. The three
 * static queries share one upward walk, ForEachGroup, and keep no cached result, so a changed
 * group counts from the next query. A null object, or one with no groups, gives full alpha and
 * allows everything.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Calls visit(group) for each live group from `object` upwards, until one
// ignores its parents or visit returns false.
template <typename F> void ForEachGroup(const GameObject* object, F&& visit)
{
    for (const Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr;
         t = t->parent())
    {
        bool stop = false;
        for (Component* component : t->gameObject()->components())
        {
            auto* group = dynamic_cast<CanvasGroup*>(component);
            if (group == nullptr || !group->isActiveAndEnabled())
                continue;
            if (!visit(*group))
                return;
            // Noted rather than acted on at once, so other groups on the same object still get
            // their visit before the walk ends.
            stop = stop || group->ignoreParentGroups();
        }
        if (stop)
            return;
    }
}

} // namespace

CanvasGroup::CanvasGroup() = default;

CanvasGroup::~CanvasGroup() = default;

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& type)
{
    type.Base<Behaviour>();
    type.Field("m_alpha", &CanvasGroup::m_alpha);
    type.Field("m_interactable", &CanvasGroup::m_interactable);
    type.Field("m_blocksRaycasts", &CanvasGroup::m_blocksRaycasts);
    type.Field("m_ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float alpha)
{
    if (std::isnan(alpha))
        return;
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const GameObject* object)
{
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // Reflection binds the field directly, past SetAlpha, so the range is enforced again here;
        // NaN counts as 1. Two nested groups at 0.5 give 0.25.
        alpha *= std::isnan(group.m_alpha) ? 1.0f : std::clamp(group.m_alpha, 0.0f, 1.0f);
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object)
{
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        allowed = group.m_interactable;
        // The first group that refuses ends the walk, since no group further up can allow it
        // again.
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object)
{
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        allowed = group.m_blocksRaycasts;
        return allowed;
    });
    return allowed;
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::CanvasGroup);
