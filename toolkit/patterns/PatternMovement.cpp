/*
 * Animates one transform over time. Play and PlayBackwards set the timer, direction and loop
 * count; while active, Update advances the timer and hands Apply a ratio of at most 1, and Apply
 * writes the pose, either blended between two vectors or taken from a spline. When no loops are
 * left, Update clears the active flag and calls the callback with the time left over, which is how
 * a Pattern goes on to its next movement.
 */
#include "toolkit/patterns/PatternMovement.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "toolkit/math/MathHelper.h"
#include "toolkit/patterns/Pattern.h"
#include "toolkit/splines/Spline.h"

#include <algorithm>

namespace VQGameplay {

namespace {

// Blend mixes angles number by number, so the way they are written decides the turn: from 0, an
// end of 350 turns the opposite way to an end of -10. Both grabbed ends therefore pass through the
// same normalization.
engine::Vector3 NormalizedEuler(const engine::Vector3& euler)
{
    return {MathHelper::NormalizeAngle(euler.x), MathHelper::NormalizeAngle(euler.y),
            MathHelper::NormalizeAngle(euler.z)};
}

} // namespace

PatternMovement::PatternMovement() = default;
PatternMovement::~PatternMovement() = default;

void PatternMovement::Reflect(engine::TypeBuilder<PatternMovement>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_type", &PatternMovement::m_type);
    type.Field("m_initial", &PatternMovement::m_initial);
    type.Field("m_end", &PatternMovement::m_end);
    type.Field("m_pingpong", &PatternMovement::m_pingpong);
    type.Field("m_reversed", &PatternMovement::m_reversed);
    type.Field("m_duration", &PatternMovement::m_duration);
    type.Field("m_loops", &PatternMovement::m_loops);
    type.Field("m_curve", &PatternMovement::m_curve);
    type.Field("m_initialTime", &PatternMovement::m_initialTime);
    type.Field("m_timeOffset", &PatternMovement::m_timeOffset);
    type.Field("m_playAtStart", &PatternMovement::m_playAtStart);
    type.Field("m_spline", &PatternMovement::m_spline);
    type.Field("m_rotationDirectionVector", &PatternMovement::m_rotationDirectionVector);
    type.Field("m_orientateToSplineDirection", &PatternMovement::m_orientateToSplineDirection);
    type.Field("m_directionColour", &PatternMovement::m_directionColour);
    type.Field("m_MovementTransform", &PatternMovement::m_MovementTransform);
}

void PatternMovement::Awake()
{
    // Covers the case where the Pattern exists already; otherwise Pattern::Awake makes the call.
    // Doing it twice changes nothing.
    if (GetComponent<Pattern>() != nullptr)
        YieldToPattern();
}

void PatternMovement::Start()
{
    if (m_playAtStart)
        Play(nullptr, m_timeOffset, 1.0f);
}

void PatternMovement::YieldToPattern()
{
    // A movement that started itself would call Play with a null callback and so drop the one the
    // Pattern had set.
    m_playAtStart = false;
    // The callback comes after the last loop, so an endless movement would hold up the whole
    // Pattern.
    m_loops = 0;
    m_timeOffset = 0.0f;
    m_pingpong = false;
}

void PatternMovement::Update()
{
    if (!m_active)
        return;
    // The timer starts at the initial time, so a pass still lasts one full duration.
    const float end = m_duration + m_initialTime;
    if (m_timer < end)
    {
        m_timer += engine::Time::deltaTime() * m_speedMultiplier;
        float local = m_timer;
        // An initial time shifts the phase: with duration 2 and initial time 0.5, the timer runs
        // from 0.5 to 2.5, and at 2.25 it shows local time 0.25, a ratio of 0.125. Without one,
        // the overshoot is clamped to 1, so the pass ends exactly on its last pose.
        if (m_timer > m_duration && m_initialTime > 0.0f)
            local = m_timer - m_duration;
        // A pass of no duration is over as soon as it starts.
        const float ratio = m_duration > 0.0f ? std::min(local / m_duration, 1.0f) : 1.0f;
        Apply(ratio);
    }
    if (m_timer >= end)
    {
        // Already scaled by the speed multiplier, so the Pattern can compare it directly with
        // durations.
        const float residual = m_timer - end;
        // Counts the repeats after the first pass: 2 gives three passes. A negative count moves
        // away from 0 and so keeps repeating.
        if (m_currentLoops != 0)
        {
            m_currentLoops -= 1;
            // Keeping the overshoot stops loops from drifting: a pass of 1 s that ends at 1.02
            // starts the next one at 0.02.
            m_timer = m_initialTime + residual;
            if (m_pingpong)
                m_internalReversed = !m_internalReversed;
        }
        else
        {
            // Cleared before the callback, which may play this movement again; clearing it
            // afterwards would cancel that play.
            m_active = false;
            if (m_callback)
            {
                // A copy: the callback may start another play of this movement.
                Callback callback = m_callback;
                callback(residual);
            }
        }
    }
}

// Restarts from the beginning even while playing, and replaces the earlier callback without
// calling it. The pose does not change until the next Update.
void PatternMovement::Play(Callback callback, float timeOffset, float speedMultiplier)
{
    m_callback = std::move(callback);
    m_active = true;
    m_internalReversed = m_reversed;
    m_currentLoops = m_loops;
    m_timer = m_initialTime + timeOffset;
    m_speedMultiplier = speedMultiplier;
}

void PatternMovement::PlayBackwards(Callback callback, float timeOffset, float speedMultiplier)
{
    Play(std::move(callback), timeOffset, speedMultiplier);
    // Has to follow Play, which resets the direction. A movement set to reversed runs forwards
    // here.
    m_internalReversed = !m_reversed;
}

void PatternMovement::Stop(bool reset)
{
    m_active = false;
    // The timer goes back even without a pose reset, so a later Play starts over instead of
    // resuming. The callback is not called.
    m_timer = m_initialTime;
    m_internalReversed = m_reversed;
    m_currentLoops = m_loops;
    if (!reset)
        return;
    engine::Transform* moved = Moved();
    switch (m_type)
    {
    case TYPE::ROTATION:
        moved->SetLocalEulerAngles(m_initial);
        break;
    case TYPE::SCALE:
        moved->SetLocalScale(m_initial);
        break;
    case TYPE::POSITION:
        moved->SetLocalPosition(m_initial);
        break;
    case TYPE::SPLINE:
        if (Spline* spline = m_spline.Get())
            moved->SetLocalPosition(spline->GetPoint(0.0f));
        moved->SetLocalRotation(engine::Quaternion::identity());
        break;
    case TYPE::DELAY:
        break;
    }
}

void PatternMovement::ApplyOffset(const engine::Vector3& offset)
{
    // Both ends shift alike, so the distance covered stays the same. Blend reads them afresh, so a
    // running movement is shifted too; a spline path is not affected.
    m_initial += offset;
    m_end += offset;
}

void PatternMovement::GrabRotationInitial()
{
    m_initial = NormalizedEuler(Moved()->localEulerAngles());
}

void PatternMovement::GrabRotationEnd()
{
    m_end = NormalizedEuler(Moved()->localEulerAngles());
}

void PatternMovement::GrabScaleInitial()
{
    m_initial = Moved()->localScale();
}

void PatternMovement::GrabScaleEnd()
{
    m_end = Moved()->localScale();
}

engine::Vector3 PatternMovement::GetSplinePoint(float t) const
{
    const Spline* spline = m_spline.Get();
    return spline != nullptr ? spline->GetPoint(t) : engine::Vector3::zero();
}

engine::Vector3 PatternMovement::GetSplineDirection(float t) const
{
    const Spline* spline = m_spline.Get();
    // Unit length, so it tells the heading but not the speed along the curve.
    return spline != nullptr ? engine::Vector3::Normalize(spline->GetVelocity(t)) : engine::Vector3::zero();
}

int PatternMovement::GetSplineCount() const
{
    const Spline* spline = m_spline.Get();
    return spline != nullptr ? spline->CurveCount() : 0;
}

engine::Transform* PatternMovement::Moved() const
{
    // Posing, grabbing and axis lookups all go through this fallback, so they agree on which
    // transform is meant.
    engine::Transform* target = m_MovementTransform.Get();
    return target != nullptr ? target : transform();
}

engine::Vector3 PatternMovement::Blend(float ratio) const
{
    // A curve that overshoots is cut off at the two ends. Reversing swaps the ends but still runs
    // the curve forwards: a curve value of 0.25 at half time is a quarter of the way back from the
    // end.
    const float r = std::clamp(m_curve.Evaluate(ratio), 0.0f, 1.0f);
    if (m_internalReversed)
        return m_end + (m_initial - m_end) * r;
    return m_initial + (m_end - m_initial) * r;
}

engine::Vector3 PatternMovement::Axis(DirectionVector direction) const
{
    const engine::Transform* moved = Moved();
    switch (direction)
    {
    case DirectionVector::UP:
        return moved->up();
    case DirectionVector::DOWN:
        return -moved->up();
    case DirectionVector::FORWARD:
        return moved->forward();
    case DirectionVector::BACKWARD:
        return -moved->forward();
    case DirectionVector::LEFT:
        return -moved->right();
    case DirectionVector::RIGHT:
        return moved->right();
    }
    return engine::Vector3::zero();
}

void PatternMovement::Apply(float ratio)
{
    engine::Transform* moved = Moved();
    switch (m_type)
    {
    case TYPE::ROTATION:
        moved->SetLocalEulerAngles(Blend(ratio));
        break;
    case TYPE::SCALE:
        moved->SetLocalScale(Blend(ratio));
        break;
    case TYPE::POSITION:
    {
        engine::Vector3 value = Blend(ratio);
        if (const engine::Transform* parent = moved->parent())
        {
            // Cancels the parent's scale, so the stored positions keep their size in the world:
            // under a parent scale of 2, an x of 4 becomes a local 2. The parent's scale must not
            // be 0 on any axis.
            const engine::Vector3 scale = parent->lossyScale();
            value = {value.x / scale.x, value.y / scale.y, value.z / scale.z};
        }
        moved->SetLocalPosition(value);
        break;
    }
    case TYPE::SPLINE:
    {
        Spline* spline = m_spline.Get();
        if (spline == nullptr)
            break;
        // Unlike Blend, this reverses the time put into the curve and does not clamp the result:
        // with a curve value of 0.25 at half time, the object is at 0.25 in both directions.
        const float p = m_curve.Evaluate(m_internalReversed ? 1.0f - ratio : ratio);
        moved->SetLocalPosition(spline->GetPoint(p));
        // The axis is taken from the present rotation, before LookAt changes it, so each frame
        // builds on the orientation of the last.
        if (m_orientateToSplineDirection)
            moved->LookAt(moved->localPosition() + GetSplineDirection(p), Axis(m_rotationDirectionVector));
        break;
    }
    // Nothing moves, but Update still runs the timer and calls the callback, which makes a pause
    // within a Pattern.
    case TYPE::DELAY:
        break;
    }
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::PatternMovement);
