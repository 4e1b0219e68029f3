/*
 * Starts animator states for UI objects and reports when they finish. Each call finds its animator
 * afresh through animator(), which prefers the one that was set and falls back to the object's
 * own. Play checks that the state can be entered, applies the time mode, starts it and only then
 * registers the callback.
 */
#include "services/UIAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"

namespace VQCore {

void UIAnimator::Awake()
{
    if (!m_animator)
        m_animator = GetComponent<engine::Animator>();
    if (engine::Animator* target = m_animator.Get(); target != nullptr && m_unscaledTime)
        target->SetUpdateMode(engine::Animator::UpdateMode::UNSCALED_TIME);
}

bool UIAnimator::Play(const std::string& stateName, Callback onFinished, float startTime,
                      bool checkIsPlayingFirst, float crossFade, int layer)
{
    engine::Animator* target = animator();
    if (target == nullptr || !target->isActiveAndEnabled() || !target->HasState(stateName, layer))
        return false;
    // This compares the current state on the requested layer, so the same state playing on another
    // layer doesn't stop the call.
    if (checkIsPlayingFirst && target->GetCurrentStateInfo(layer).IsName(stateName))
        return false;
    // Repeated here because SetAnimator may have swapped in an animator that Awake never set up.
    if (m_unscaledTime)
        target->SetUpdateMode(engine::Animator::UpdateMode::UNSCALED_TIME);
    // A crossFade of 0.25 blends over a quarter second; 0 or a negative value switches at once.
    const bool played = crossFade > 0.0f ? target->CrossFade(stateName, crossFade, layer, startTime)
                                         : target->Play(stateName, layer, startTime);
    if (played && onFinished)
    {
        // The callback holds a Ref rather than a bare pointer, so a finish that arrives after this
        // component is destroyed calls nothing.
        target->NotifyWhenFinished(
            [self = engine::Ref<UIAnimator>(this), onFinished = std::move(onFinished)] {
                if (self)
                    onFinished();
            });
    }
    return played;
}

bool UIAnimator::HasState(std::string_view stateName) const
{
    const engine::Animator* target = animator();
    return target != nullptr && target->HasState(stateName);
}

bool UIAnimator::IsPlaying(std::string_view stateName) const
{
    const engine::Animator* target = animator();
    return target != nullptr && target->GetCurrentStateInfo().IsName(stateName);
}

engine::Animator* UIAnimator::animator() const
{
    if (engine::Animator* set = m_animator.Get())
        return set;
    return GetComponent<engine::Animator>();
}

void UIAnimator::SetAnimator(engine::Animator* animator)
{
    m_animator = animator;
}

void UIAnimator::Reflect(engine::TypeBuilder<UIAnimator>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_animator", &UIAnimator::m_animator);
    type.Field("m_unscaledTime", &UIAnimator::m_unscaledTime);
}

} // namespace VQCore

ENGINE_REGISTER_COMPONENT(VQCore::UIAnimator);
