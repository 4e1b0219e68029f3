/*
 * Turns a recording into a position, rotation, events and metadata for the registered controller,
 * one step at a time. FixedUpdate and LateUpdate both lead to Step, and m_physicsStepUpdate lets
 * just one of them through. Step advances m_time, converts it into a frame index, delivers the
 * events of newly passed frames and then sends the interpolated pose. It does nothing until there
 * are both a recording and a controller that is moving.
 */
#include "template/competition/GhostPlayer.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "template/competition/IGhostPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VQGameplay {

namespace {

// Interpolates each component and then normalizes, because the straight-line mix of two unit
// quaternions is generally shorter than one.
engine::Quaternion Blend(const engine::Quaternion& a, const engine::Quaternion& b, float f)
{
    return engine::Quaternion::Normalize(
        {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f, a.w + (b.w - a.w) * f});
}

} // namespace

void GhostPlayer::Reflect(engine::TypeBuilder<GhostPlayer>& type)
{
    type.template Base<engine::Behaviour>();
    type.Field("m_lerpTime", &GhostPlayer::m_lerpTime);
    type.Field("m_physicsStepUpdate", &GhostPlayer::m_physicsStepUpdate);
}

void GhostPlayer::OnEnable()
{
    m_subs.Add(GhostReset, this, &GhostPlayer::ResetPlayback);
}

void GhostPlayer::Start()
{
    ResetPlayback();
}

void GhostPlayer::FixedUpdate()
{
    if (m_physicsStepUpdate)
    {
        Step(engine::Time::fixedDeltaTime());
    }
}

void GhostPlayer::LateUpdate()
{
    if (!m_physicsStepUpdate)
    {
        Step(engine::Time::deltaTime());
    }
}

void GhostPlayer::OnDisable()
{
    m_subs.Clear();
}

void GhostPlayer::StartPlayback(GhostManager::GhostData ghostData)
{
    m_ghostData = std::make_shared<const GhostManager::GhostData>(std::move(ghostData));
}

void GhostPlayer::RegisterAIController(IGhostPlayer* ai)
{
    m_aiController = ai;
    // The cast gives null for a controller that is not a component; Controller then falls back to
    // the plain pointer.
    m_aiComponent.Reset(dynamic_cast<engine::Component*>(ai));
}

void GhostPlayer::Rewind(float timeToRewind)
{
    m_time = std::max(0.0f, m_time - timeToRewind);
}

void GhostPlayer::ResetPlayback()
{
    m_time = 0.0f;
    m_lastFrame = 0;
    m_initialPos = transform()->position();
    m_doRubberBanding = GhostManager::RubberBandingOnPlay();
}

IGhostPlayer* GhostPlayer::Controller() const
{
    // Unchecked tells whether a component was registered at all, Get whether it is still alive, so
    // the raw pointer is not handed out after its component is destroyed.
    if (m_aiComponent.Unchecked() != nullptr)
    {
        return m_aiComponent.Get() != nullptr ? m_aiController : nullptr;
    }
    return m_aiController;
}

void GhostPlayer::Step(float dt)
{
    IGhostPlayer* controller = Controller();
    if (!m_ghostData || controller == nullptr || !controller->IsMoving())
    {
        return;
    }
    m_rubberBandSpeedControl = m_doRubberBanding ? controller->RubberBandingValue() : 1.0f;
    // A non-finite factor leaves the clock where it was, since adding it would spoil m_time for
    // later steps.
    if (std::isfinite(m_rubberBandSpeedControl))
    {
        m_time = std::max(0.0f, m_time + m_rubberBandSpeedControl * dt);
    }

    const std::shared_ptr<const GhostManager::GhostData> data = m_ghostData;
    const std::vector<GhostManager::Frame>& frames = data->m_frames;
    const float rate = data->m_frameRate;
    // Playback position in frames: 1.25 s at 30 samples per second is 37.5, so index 37 and a
    // blend of 0.5.
    const double t = static_cast<double>(m_time) * static_cast<double>(rate);
    // Tested before the cast, because converting a double outside the int range is undefined.
    const bool playable = rate > 0.0f && std::isfinite(rate) && std::isfinite(t) &&
                          t < static_cast<double>(std::numeric_limits<int>::max() - 1);
    const int index = playable ? static_cast<int>(t) : 0;
    // Interpolation needs a following frame, so the last index ends playback; so do recordings
    // with no frame or just one.
    if (!playable || index >= static_cast<int>(frames.size()) - 1)
    {
        // Dropped before Finish, so a recording started inside that callback is kept.
        m_ghostData.reset();
        controller->Finish();
        return;
    }

    const GhostManager::Frame& from = frames[static_cast<size_t>(index)];
    const GhostManager::Frame& to = frames[static_cast<size_t>(index) + 1];
    static const std::vector<GhostManager::Metadata> s_none;
    const std::vector<GhostManager::Metadata>* metadata = &s_none;
    if (index > m_lastFrame)
    {
        // One step can pass several frames: from m_lastFrame 4 to index 7, the events of 5, 6 and
        // 7 are delivered in order.
        for (int passed = m_lastFrame + 1; passed <= index; ++passed)
        {
            const GhostManager::Frame& frame = frames[static_cast<size_t>(passed)];
            for (uint32_t bits = frame.events, bit = 0; bits != 0; bits >>= 1, ++bit)
            {
                if ((bits & 1u) != 0)
                {
                    controller->TriggerEvent(static_cast<int>(bit), frame.metadata);
                }
            }
            // SetRecordData gets just the newest passed frame's metadata, or an empty list when no
            // new frame was reached.
            metadata = &frame.metadata;
        }
        m_lastFrame = index;
    }
    // A controller may end or replace the playback from an event.
    if (m_ghostData != data)
    {
        return;
    }

    const float f = std::clamp(static_cast<float>(t - index), 0.0f, 1.0f);
    engine::Vector3 position = from.position + (to.position - from.position) * f;
    const engine::Quaternion rotation = Blend(from.rotation, to.rotation, f);
    // With m_lerpTime 3, at 1.5 s the ghost is halfway between its starting place and the recorded
    // path. As m_time is not negative, a zero m_lerpTime skips this and its division.
    if (m_time < m_lerpTime)
    {
        position = m_initialPos + (position - m_initialPos) * std::clamp(m_time / m_lerpTime, 0.0f, 1.0f);
    }
    controller->SetRecordData(position, rotation, *metadata);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::GhostPlayer);
