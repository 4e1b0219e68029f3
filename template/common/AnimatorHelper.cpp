/*
 * Puts playing and querying states by name on top of an engine animator. Play, HasState and
 * IsPlaying find their target through animator(), which prefers the assigned one and otherwise
 * searches the helper's own object, so they also work before Awake has run.
 */
#include "template/common/AnimatorHelper.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"

namespace VQGameplay {

void AnimatorHelper::Awake()
{
    if (!m_animator)
        m_animator = GetComponent<engine::Animator>();
}

bool AnimatorHelper::Play(const std::string& animationName, Callback onFinished, float startTime,
                          bool checkIsPlayingFirst, float crossFade, int layer)
{
    engine::Animator* target = animator();
    if (target == nullptr || !target->isActiveAndEnabled() || !target->HasState(animationName, layer))
        return false;
    if (checkIsPlayingFirst && target->GetCurrentStateInfo(layer).IsName(animationName))
        return false;
    const bool played = crossFade > 0.0f ? target->CrossFade(animationName, crossFade, layer, startTime)
                                         : target->Play(animationName, layer, startTime);
    // Registered only after the state has started, since a successful play drops the callback
    // pending before it.
    if (played && onFinished)
    {
        // The animator holds this callback and may outlive the helper, so the Ref is tested before
        // onFinished runs; a captured plain this could dangle.
        target->NotifyWhenFinished(
            [self = engine::Ref<AnimatorHelper>(this), onFinished = std::move(onFinished)] {
                if (self)
                    onFinished();
            });
    }
    return played;
}

bool AnimatorHelper::HasState(std::string_view animationName) const
{
    const engine::Animator* target = animator();
    return target != nullptr && target->HasState(animationName);
}

// Passes no layer, so a state that Play started on some other layer may not be the one compared
// here.
bool AnimatorHelper::IsPlaying(std::string_view animationName) const
{
    const engine::Animator* target = animator();
    return target != nullptr && target->GetCurrentStateInfo().IsName(animationName);
}

engine::Animator* AnimatorHelper::animator() const
{
    if (engine::Animator* set = m_animator.Get())
        return set;
    return GetComponent<engine::Animator>();
}

void AnimatorHelper::SetAnimator(engine::Animator* animator)
{
    m_animator = animator;
}

void AnimatorHelper::Reflect(engine::TypeBuilder<AnimatorHelper>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_animator", &AnimatorHelper::m_animator);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::AnimatorHelper);
