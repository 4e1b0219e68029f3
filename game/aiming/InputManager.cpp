/*
 * Turns joystick input into yaw of a view pivot and taps into aim points. The joystick calls
 * ControlStart, ControlChanged and ControlStop; with a zero turn speed a change of direction
 * starts one tweened step, otherwise ControlChanged just stores the output and Update applies it
 * frame by frame through Turn. Both ways write the same pivots, and CameraMove and CameraIdle tell
 * listeners when the view moves. Aiming is separate: hub events open and close it, and Update
 * casts the ray.
 */
#include "game/aiming/InputManager.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/ConfigParams.h"
#include "game/GameplayEvents.h"
#include "game/flow/GameManager.h"
#include "toolkit/controls/VQVirtualJoystick.h"

namespace Grondal::Gameplay {

InputManager::InputManager() = default;
InputManager::~InputManager() = default;

void InputManager::Awake()
{
    m_configParams = ConfigParams::Instance();
    m_virtualJoystick = GetComponent<VQGameplay::VQVirtualJoystick>();
    // Without a joystick on this object no Control call comes from here, so the view stays still,
    // while aiming by tap still works.
    if (VQGameplay::VQVirtualJoystick* joystick = m_virtualJoystick.Get())
        joystick->RegisterControllable(this);
    m_canRotate = true;
}

void InputManager::OnEnable()
{
    m_subs.Add(GameplayEvents::RocketBlocked, this, &InputManager::RocketBlocked);
    m_subs.Add(GameplayEvents::ObjectSelected, this, &InputManager::ObjectSelected);
    m_subs.Add(GameplayEvents::ThrowObject, this, &InputManager::ThrowObject);
    m_subs.Add(GameplayEvents::ReadyToThrow, this, &InputManager::GameplayEventsOnReadyToThrow);
}

void InputManager::Update()
{
    if (GameManager::GamePaused())
        return;
    if (TurnSpeed() > 0.0f)
        Turn();
    // Despite its name, m_objectSelected is true only once the prop is ready to throw, and
    // pressing a prop clears it.
    if (!m_objectSelected || !engine::Input::GetMouseButtonDown(0))
        return;
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr)
        return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector2(pointer.x, pointer.y));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, AIM_DISTANCE, engine::Physics::ALL_LAYERS))
        return;
    // A miss returns above, so GetMouseHitPosition keeps the last point that was hit.
    m_worldPosition = hit.point;
    if (engine::GameObject* object = hit.gameObject())
        engine::Log::Debug(object->name(), object);
    // Sending the point does not close aiming here; that is left to the ThrowObject and
    // ObjectSelected handlers, so a tap that hits nothing can simply be repeated.
    GameplayEvents::SendTargetObtained(hit.point);
}

void InputManager::OnDisable()
{
    m_subs.Clear();
}

void InputManager::ControlStart()
{
    m_isInputOn = true;
    // The joystick never reports its return to zero (only ControlStop), so
    // the last press's direction must not make this press's first change
    // look like no change: every swipe is a step.
    m_input = engine::Vector3::zero();
    m_previousInput = engine::Vector3::zero();
    m_output = engine::Vector2::zero();
}

void InputManager::ControlStop()
{
    // Sent on each release, even if a step's tween is still running; that tween goes on and sends
    // CameraIdle again when it completes.
    GameplayEvents::SendCameraIdle();
    m_isInputOn = false;
    m_output = engine::Vector2::zero();
    // Set only by the continuous turn. After a step the hands already have their own tween to the
    // final angle, which must not be replaced.
    if (m_isTurning)
    {
        m_isTurning = false;
        // The hands catch up with where the view stopped.
        engine::Transform* pivot = m_pivot.Get();
        engine::Transform* handPivot = m_handPivot.Get();
        if (pivot != nullptr && handPivot != nullptr && m_configParams)
        {
            const InputData& data = m_configParams->InputData;
            m_handFollowTween.Kill();
            m_handFollowTween =
                engine::Tweens::LocalRotate(handPivot, pivot->localRotation(), data.FollowDelay)
                    .SetEase(data.FollowEase);
        }
    }
}

void InputManager::ControlChanged(const engine::Vector2& offset)
{
    if (TurnSpeed() > 0.0f)
    {
        // Kept at its raw length, so a half-pushed stick turns at half the speed.
        m_output = offset;
        return;
    }
    m_previousInput = m_input;
    m_input = engine::Vector3(offset.x, offset.y, 0.0f).normalized();
    // Normalizing leaves only the direction: offsets (0.2, 0) and (0.8, 0) both give x = 1, so
    // pushing further the same way adds no second step. A purely vertical swipe gives x = 0, equal
    // to the value reset in ControlStart, and does not turn the view either.
    if (m_previousInput.x == m_input.x)
    {
        GameplayEvents::SendCameraIdle();
        return;
    }
    SteeringStep();
}

void InputManager::SteeringStep()
{
    // The limit is on the squared length, so a change of direction shorter than 0.00001 counts as
    // none.
    const bool changed = (m_input - m_previousInput).sqrMagnitude() >= 1e-10f;
    if (!m_canRotate || !m_isInputOn || !changed)
    {
        GameplayEvents::SendCameraIdle();
        return;
    }
    GameplayEvents::SendCameraMove();

    engine::Transform* pivot = m_pivot.Get();
    if (pivot == nullptr || !m_configParams)
        return;
    const InputData& data = m_configParams->InputData;
    const engine::Vector3 euler = pivot->localEulerAngles();
    // The step is added to the angle reached so far, not to the previous goal. With an offset of
    // 20, x = 1 and a yaw of 30 the goal is 50; a second step begun at 40 aims for 60, not 70.
    m_rotate = engine::Quaternion::Euler(euler.x, euler.y + m_input.x * data.InputOffset.x, euler.z);

    // Both old tweens must stop first, or two would write the same rotation in one frame.
    m_rotateTween.Kill();
    m_handFollowTween.Kill();
    m_rotateTween = engine::Tweens::LocalRotate(pivot, m_rotate, data.RotateDuaration).SetEase(data.Ease);
    m_rotateTween.OnComplete([] { GameplayEvents::SendCameraIdle(); });
    // The hands get the same goal as the view and differ only in duration and ease.
    if (engine::Transform* handPivot = m_handPivot.Get())
        m_handFollowTween =
            engine::Tweens::LocalRotate(handPivot, m_rotate, data.FollowDelay).SetEase(data.FollowEase);
}

float InputManager::TurnSpeed() const
{
    // Zero, also returned when there is no config, selects the stepped mode in both Update and
    // ControlChanged.
    return m_configParams ? m_configParams->InputData.TurnSpeed : 0.0f;
}

void InputManager::Turn()
{
    engine::Transform* pivot = m_pivot.Get();
    const bool turning = m_canRotate && m_isInputOn && m_output.x != 0.0f && pivot != nullptr;
    if (!turning)
    {
        // CameraIdle goes out only on the frame the turn ends, not on each idle frame.
        if (m_isTurning)
        {
            m_isTurning = false;
            GameplayEvents::SendCameraIdle();
        }
        return;
    }
    if (!m_isTurning)
    {
        m_isTurning = true;
        // Tweens left from an earlier step or catch-up would fight the rotation written directly
        // below.
        m_rotateTween.Kill();
        m_handFollowTween.Kill();
        GameplayEvents::SendCameraMove();
    }
    // Real time: the player turns to meet a rocket while the game is slowed
    // for it. A paused game does not turn.
    const float dt = engine::Time::timeScale() > 0.0f ? engine::Time::unscaledDeltaTime() : 0.0f;
    const engine::Vector3 euler = pivot->localEulerAngles();
    // At a speed of 90, x = 0.5 and a frame of 0.02 seconds the yaw grows by 0.9 degrees.
    m_rotate = engine::Quaternion::Euler(euler.x, euler.y + TurnSpeed() * m_output.x * dt, euler.z);
    pivot->SetLocalRotation(m_rotate);
    // The hands trail the view by about FollowDelay.
    if (engine::Transform* handPivot = m_handPivot.Get())
    {
        // The config needs no null check here, because Update calls Turn only when TurnSpeed is
        // above zero, which requires a config.
        const float followDelay = m_configParams->InputData.FollowDelay;
        // The share of the remaining gap closed this frame: 0.02 / 0.1 closes a fifth of it. A
        // zero delay would divide by zero, so it snaps the hands to the view instead.
        const float t = followDelay > 0.0f ? dt / followDelay : 1.0f;
        handPivot->SetLocalRotation(engine::Quaternion::Slerp(handPivot->localRotation(), m_rotate, t));
    }
}

void InputManager::GameplayEventsOnReadyToThrow()
{
    m_objectSelected = true;
}

void InputManager::ObjectSelected(ThrowableObject* throwableObject)
{
    // Pressing another prop while aiming starts a new grab: that press must
    // not also become the aiming tap (the giant would throw the prop it is
    // only reaching for). ReadyToThrow re-opens aiming once it is held.
    m_objectSelected = false;
}

void InputManager::ThrowObject(engine::Transform* destination)
{
    m_canRotate = true;
    m_objectSelected = false;
}

void InputManager::RocketBlocked()
{
    m_canRotate = true;
}

engine::Transform* InputManager::pivot() const
{
    return m_pivot.Get();
}

engine::Transform* InputManager::handPivot() const
{
    return m_handPivot.Get();
}

void InputManager::SetPivots(engine::Transform* pivot, engine::Transform* handPivot)
{
    m_pivot = pivot;
    m_handPivot = handPivot;
}

void InputManager::Reflect(engine::TypeBuilder<InputManager>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_pivot", &InputManager::m_pivot);
    type.Field("m_handPivot", &InputManager::m_handPivot);
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::InputManager);
