/*
 * Moves the object's transform and field of view to the live virtual camera, by a cut or a timed
 * blend. Enabling registers the brain with CameraSystem, and UpdateCamera then takes the wanted
 * camera, detects a change, and ends in Write. Write also keeps the state in m_state, from which
 * BeginBlend starts when the old camera cannot be followed.
 */
#include "engine/cameras/CameraBrain.h"

#include "engine/cameras/CameraSystem.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {

CameraBrain::CameraBrain() = default;

CameraBrain::~CameraBrain()
{
    if (World* world = World::TryCurrent())
    {
        if (auto* system = world->FindSystem<CameraSystem>())
            system->Remove(this);
    }
}

void CameraBrain::SetDefaultBlendTime(float seconds)
{
    // NaN needs its own test because std::max would hand it through.
    if (!std::isnan(seconds))
        m_defaultBlendTime = std::max(seconds, 0.0f);
}

void CameraBrain::OnEnable()
{
    World::Current().System<CameraSystem>().Add(this);
}

void CameraBrain::OnDisable()
{
    if (World* world = World::TryCurrent())
    {
        if (auto* system = world->FindSystem<CameraSystem>())
            system->Remove(this);
    }
    m_live = nullptr;
    // Clearing this makes the next camera arrive by a cut instead of blending from a stale pose.
    m_hasLive = false;
    m_blending = false;
    m_blendFrom = nullptr;
}

void CameraBrain::UpdateCamera(VirtualCamera* target, float deltaTime, float unscaledDeltaTime)
{
    const float step = m_ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    bool arrived = false;

    if (target == nullptr)
    {
        m_live = nullptr;
        m_hasLive = false;
        m_blending = false;
        m_blendFrom = nullptr;
        return;
    }

    // A destroyed live camera reads as null here while m_hasLive is still true, so its successor
    // blends in from the last pose rather than cutting.
    if (!m_hasLive || target != m_live.Get())
    {
        VirtualCamera* previous = m_live.Get();
        // Zero, negative and NaN times all cut, so a blend's duration is above 0 and the division
        // below is valid.
        const bool cut = !m_hasLive || !(m_defaultBlendTime > 0.0f);
        m_live = target;
        if (cut)
        {
            m_blending = false;
            m_blendFrom = nullptr;
            arrived = true;
        }
        else
        {
            // Time is not added in this update, so a blend's first frame is at t = 0.
            BeginBlend(previous);
        }
        m_hasLive = true;
    }
    else if (m_blending)
    {
        m_blendElapsed += step;
    }

    const CameraState live = target->State();
    if (!m_blending)
    {
        Write(live);
    }
    else
    {
        if (VirtualCamera* from = m_blendFrom.Get(); from != nullptr && from->isActiveAndEnabled())
            m_blendFromState = from->State();
        // With a 2 s blend, 0.5 s elapsed gives 0.25; easing is applied to this fraction, not to
        // the time.
        const float t = m_blendElapsed / m_blendDuration;
        if (t >= 1.0f)
        {
            m_blending = false;
            m_blendFrom = nullptr;
            arrived = true;
            Write(live);
        }
        else
        {
            Write(CameraState::Lerp(m_blendFromState, live, EvaluateEase(m_blendEase, t)));
        }
    }

    // Raised last, so a handler finds the final pose written and isBlending false.
    if (arrived)
        blendFinished.Invoke(target);
}

void CameraBrain::BeginBlend(VirtualCamera* previous)
{
    // A blend cut short starts the next one from the pose on screen; so does
    // a previous camera that is gone or disabled.
    const bool follow = !m_blending && previous != nullptr && previous->isActiveAndEnabled();
    // The choice above has to read m_blending before it is set below.
    m_blendFrom = follow ? previous : nullptr;
    // Serves as the frozen start; when the previous camera is followed, UpdateCamera replaces it
    // in the same update.
    m_blendFromState = m_state;
    m_blending = true;
    m_blendElapsed = 0.0f;
    m_blendDuration = m_defaultBlendTime;
}

void CameraBrain::Write(const CameraState& state)
{
    m_state = state;
    transform()->SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = GetComponent<Camera>())
        camera->SetFieldOfView(state.fieldOfView);
}

void CameraBrain::Reflect(TypeBuilder<CameraBrain>& type)
{
    type.Base<Behaviour>();
    type.Field("m_defaultBlendTime", &CameraBrain::m_defaultBlendTime);
    type.Field("m_blendEase", &CameraBrain::m_blendEase);
    type.Field("m_ignoreTimeScale", &CameraBrain::m_ignoreTimeScale);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::CameraBrain);
