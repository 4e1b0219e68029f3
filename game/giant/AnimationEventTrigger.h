#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Grondal::Gameplay {

class Giant;

// Sits on the animated hand: the throw animation's release event calls
// ThrowObject, which hands the moment to the giant.
class AnimationEventTrigger : public engine::Behaviour
{
public:
    void ThrowObject();

    Giant* giant() const;
    void SetGiant(Giant* giant);

    static void Reflect(engine::TypeBuilder<AnimationEventTrigger>& type);

private:
    engine::Ref<Giant> m_giant;
};

} // namespace Grondal::Gameplay
