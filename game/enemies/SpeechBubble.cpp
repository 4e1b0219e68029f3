/*
 * Pulses the bubble's scale through an endless tween built in Awake, and turns the bubble towards
 * its target every Update. The two are independent: the tween changes only the scale, LookAt only
 * the rotation.
 */
#include "game/enemies/SpeechBubble.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/ConfigParams.h"

namespace Grondal::Gameplay {

void SpeechBubble::Awake()
{
    m_configParams = ConfigParams::Instance();
    const EnemyData enemy = m_configParams ? m_configParams->EnemyData : EnemyData{};
    m_scaleSequence = engine::Tweens::NewSequence();
    m_scaleSequence.Append(
        engine::Tweens::Scale(transform(), enemy.HelpTextScale, enemy.HelpTextScaleDuration));
    // Runs after the first tween, so a full pulse takes twice HelpTextScaleDuration: 0.5 gives one
    // pulse per second. Ending at scale 1 lets the loop restart without a jump when the bubble
    // also starts at 1.
    m_scaleSequence.Append(
        engine::Tweens::Scale(transform(), engine::Vector3(1.0f, 1.0f, 1.0f), enemy.HelpTextScaleDuration));
    m_scaleSequence.SetLoops(-1, engine::LoopType::RESTART);
}

void SpeechBubble::Update()
{
    // A template cannot point at the stage's camera, so an unset target means
    // the main camera: the player's eyes.
    engine::Transform* target = m_lookAtTransform.Get();
    if (target == nullptr)
    {
        // The fallback is not stored, so a change of main camera is picked up on the next frame.
        if (engine::Camera* camera = engine::Camera::main())
            target = camera->transform();
    }
    if (target != nullptr)
        transform()->LookAt(*target);
}

void SpeechBubble::OnDestroy()
{
    // The sequence loops forever and would not end by itself, so it must stop before the transform
    // it scales is gone.
    m_scaleSequence.Kill();
}

engine::Transform* SpeechBubble::lookAtTransform() const
{
    return m_lookAtTransform.Get();
}

void SpeechBubble::SetLookAtTransform(engine::Transform* target)
{
    m_lookAtTransform = target;
}

void SpeechBubble::Reflect(engine::TypeBuilder<SpeechBubble>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_lookAtTransform", &SpeechBubble::m_lookAtTransform);
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::SpeechBubble);
