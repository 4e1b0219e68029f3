#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscriptions.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "toolkit/controls/IVirtualControllable.h"

#include <memory>

class ConfigParams;

namespace engine {
class Transform;
} // namespace engine

namespace VQGameplay {
class VQVirtualJoystick;
}

namespace Grondal::Gameplay {

class ThrowableObject;

// Turns the joystick on the same object into yaw steps of the view pivot
// (the hand pivot follows a little later) and reports CameraMove /
// CameraIdle. With InputData.TurnSpeed set, a held joystick turns the view
// continuously instead, at that speed times the output's x. Between ReadyToThrow and ThrowObject, the next
// touch that begins casts a ray from the main camera; a hit raises TargetObtained.
class InputManager : public engine::Behaviour, public IVirtualControllable
{
public:
    // How far the aiming ray reaches, in world units.
    static constexpr float AIM_DISTANCE = 1000.0f;

    InputManager();
    ~InputManager() override;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // IVirtualControllable: the joystick's raw output.
    void ControlChanged(const engine::Vector2& offset) override;
    void ControlStop() override;
    void ControlStart() override;

    // Hub handlers.
    void GameplayEventsOnReadyToThrow();
    void ObjectSelected(ThrowableObject* throwableObject);
    void ThrowObject(engine::Transform* destination);
    void RocketBlocked();

    const engine::Vector3& GetMouseHitPosition() const { return m_worldPosition; }

    bool isInputOn() const { return m_isInputOn; }
    bool canRotate() const { return m_canRotate; }
    bool objectSelected() const { return m_objectSelected; }
    const engine::Vector3& input() const { return m_input; }
    const engine::Quaternion& rotateTarget() const { return m_rotate; }
    engine::Transform* pivot() const;
    engine::Transform* handPivot() const;

    // For rigs built in code (content sets these through their fields).
    void SetPivots(engine::Transform* pivot, engine::Transform* handPivot);

    static void Reflect(engine::TypeBuilder<InputManager>& type);

private:
    void SteeringStep();
    // The continuous turn of one frame (TurnSpeed set).
    void Turn();
    float TurnSpeed() const;

    engine::Ref<engine::Transform> m_pivot;
    engine::Ref<engine::Transform> m_handPivot;
    engine::Ref<VQGameplay::VQVirtualJoystick> m_virtualJoystick;
    std::shared_ptr<ConfigParams> m_configParams;
    engine::Quaternion m_rotate = engine::Quaternion::identity();
    engine::Vector3 m_input;
    engine::Vector3 m_previousInput;
    // The joystick's raw output while pressed; (0, 0) once released.
    engine::Vector2 m_output;
    // The continuous turn is under way (CameraMove raised, CameraIdle due).
    bool m_isTurning = false;
    bool m_isInputOn = false;
    bool m_canRotate = false;
    engine::Tween m_rotateTween;
    engine::Tween m_handFollowTween;
    engine::Vector3 m_worldPosition;
    bool m_objectSelected = false;
    engine::Subscriptions m_subs;
};

} // namespace Grondal::Gameplay
