#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <vector>

namespace engine {

class Animation;
class Animator;

// Advances the world's animators and clip players once per frame, in the
// animation phase (after tweens, before LateUpdate), in the order they were
// enabled. Components join while enabled on an active object.
class AnimationSystem : public WorldSystem
{
public:
    explicit AnimationSystem(World& world);

    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Add(Animation* animation);
    void Remove(Animation* animation);

    void OnAnimate(float deltaTime, float unscaledDeltaTime) override;
    void OnWorldShutdown() override;

private:
    std::vector<Animator*> m_animators;
    std::vector<Animation*> m_animations;
    // Reused every frame: callbacks may add or remove players while it runs.
    std::vector<Ref<Animator>> m_animatorSnapshot;
    std::vector<Ref<Animation>> m_animationSnapshot;
};

} // namespace engine
