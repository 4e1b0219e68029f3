/*
 * Steps the world's animators and clip players once per animation phase, animators first.
 * Registration stores raw pointers, so a component must be removed before it dies; the phase
 * itself walks copies made of Refs, which read as null once their target is gone. Clip players get
 * the scaled time, while an animator's update mode picks between scaled and unscaled.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"

#include <algorithm>

namespace engine {

namespace {

template <typename T> void AddOnce(std::vector<T*>& list, T* item)
{
    // A second entry would advance the same component twice in one frame.
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

template <typename T> void RemoveItem(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

AnimationSystem::AnimationSystem(World& world) {}

void AnimationSystem::Add(Animator* animator)
{
    AddOnce(m_animators, animator);
}
void AnimationSystem::Remove(Animator* animator)
{
    RemoveItem(m_animators, animator);
}
void AnimationSystem::Add(Animation* animation)
{
    AddOnce(m_animations, animation);
}
void AnimationSystem::Remove(Animation* animation)
{
    RemoveItem(m_animations, animation);
}

void AnimationSystem::OnAnimate(float deltaTime, float unscaledDeltaTime)
{
    // An animator added by an event during the loop is only in m_animators, so it first advances
    // next frame.
    m_animatorSnapshot.assign(m_animators.begin(), m_animators.end());
    for (const Ref<Animator>& ref : m_animatorSnapshot)
    {
        if (Animator* animator = ref.Get(); animator != nullptr && animator->isActiveAndEnabled())
            animator->Advance(animator->updateMode() == Animator::UpdateMode::UNSCALED_TIME
                                  ? unscaledDeltaTime
                                  : deltaTime);
    }
    m_animatorSnapshot.clear();

    // Copied after the animators ran, so a clip player added by one of their events still advances
    // this frame.
    m_animationSnapshot.assign(m_animations.begin(), m_animations.end());
    for (const Ref<Animation>& ref : m_animationSnapshot)
    {
        if (Animation* animation = ref.Get(); animation != nullptr && animation->isActiveAndEnabled())
            animation->Advance(deltaTime);
    }
    m_animationSnapshot.clear();
}

void AnimationSystem::OnWorldShutdown()
{
    m_animators.clear();
    m_animations.clear();
}

} // namespace engine
