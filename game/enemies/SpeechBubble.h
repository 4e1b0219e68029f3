#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

#include <memory>

class ConfigParams;

namespace engine {
class Transform;
} // namespace engine

namespace Grondal::Gameplay {

// A hostage's call for help: pulses its scale without end and keeps facing
// what it is told to look at, or the main camera when nothing is set.
class SpeechBubble : public engine::Behaviour
{
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    engine::Transform* lookAtTransform() const;
    void SetLookAtTransform(engine::Transform* target);

    static void Reflect(engine::TypeBuilder<SpeechBubble>& type);

private:
    engine::Ref<engine::Transform> m_lookAtTransform;
    std::shared_ptr<ConfigParams> m_configParams;
    engine::Sequence m_scaleSequence;
};

} // namespace Grondal::Gameplay
