/*
 * Carries an object along a spline by keeping a single distance, m_position, and turning it into a
 * pose. LateUpdate clamps that distance, advances it by the signed step according to the mode, and
 * hands it to Place; the setters and OnEnable use the same clamp-then-place pair so the pose does
 * not wait for the next frame. m_atEnd is the latch that holds a finished ONCE run still until a
 * setter clears it.
 */
#include "engine/splines/SplineController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A frame can turn a ping-pong controller around this many times at most;
// the rest of an absurd step is dropped rather than looped over.
constexpr int MAX_TURNS_PER_FRAME = 8;

} // namespace

SplineController::SplineController() = default;

SplineController::~SplineController() = default;

void SplineController::Reflect(TypeBuilder<SplineController>& type)
{
    // m_atEnd is not registered here: it is run-time state, cleared by the setters rather than
    // loaded.
    type.Base<Behaviour>();
    type.Field("m_spline", &SplineController::m_spline);
    type.Field("m_speed", &SplineController::m_speed);
    type.Field("m_position", &SplineController::m_position);
    type.Field("m_mode", &SplineController::m_mode);
    type.Field("m_direction", &SplineController::m_direction);
    type.Field("m_orientToTangent", &SplineController::m_orientToTangent);
}

void SplineController::SetSpline(Spline* spline)
{
    m_spline.Reset(spline);
    // Cleared before the null test, so a controller whose spline is removed does not still report
    // an end reached on the old one.
    m_atEnd = false;
    if (spline == nullptr)
        return;
    // The distance carries over in world units, not as a fraction: 8 on a spline of length 10
    // becomes 5 on one of length 5, unless a closed loop wraps it to 3.
    m_position = Clamped(*spline, m_position);
    Place(*spline);
}

void SplineController::SetSpeed(float speed)
{
    if (std::isfinite(speed))
        m_speed = speed;
}

void SplineController::SetPosition(float distance)
{
    if (std::isnan(distance))
        return;
    // Stored before the spline is looked up, so a position set without a spline is kept and gets
    // clamped when one is assigned.
    m_position = distance;
    m_atEnd = false;
    if (Spline* spline = m_spline.Get())
    {
        m_position = Clamped(*spline, m_position);
        Place(*spline);
    }
}

void SplineController::SetMode(Mode mode)
{
    m_mode = mode;
    m_atEnd = false;
}

void SplineController::SetDirection(Direction direction)
{
    m_direction = direction;
    m_atEnd = false;
}

void SplineController::OnEnable()
{
    // Puts the object on the path at once instead of leaving it at its old pose until LateUpdate.
    // m_atEnd is untouched, so a finished ONCE run stays finished after re-enabling.
    if (Spline* spline = m_spline.Get())
    {
        m_position = Clamped(*spline, m_position);
        Place(*spline);
    }
}

void SplineController::LateUpdate()
{
    Spline* spline = m_spline.Get();
    if (spline == nullptr)
        return;
    const float length = spline->Length();
    // The points may have changed since the last frame.
    float p = Clamped(*spline, m_position);
    // Speed and direction both carry a sign, so a negative speed with BACKWARD moves towards
    // increasing distance. The cases below look at the sign of the step, not at m_direction.
    const float step = m_speed * Time::deltaTime() * (m_direction == Direction::FORWARD ? 1.0f : -1.0f);
    bool reached = false;
    if (!m_atEnd && step != 0.0f && std::isfinite(step))
    {
        switch (m_mode)
        {
        case Mode::ONCE:
            p += step;
            // Each end counts only when moving towards it. Without the sign test, a run starting
            // at distance 0 and going forward would be judged by the wrong end.
            if ((step > 0.0f && p >= length) || (step < 0.0f && p <= 0.0f))
            {
                p = step > 0.0f ? length : 0.0f;
                reached = true;
                // Latches the stop: later frames skip the movement block, so endReached is raised
                // once, though the pose is still refreshed.
                m_atEnd = true;
            }
            break;
        case Mode::LOOP:
            if (length > 0.0f)
            {
                p += step;
                if (p >= length || p < 0.0f)
                {
                    // With length 10, p 9 and step 3, p becomes 12 and wraps to 2. Backwards from
                    // 1 with step -3, fmod leaves -2 and adding the length gives 8. A step
                    // spanning several laps still reports a single wrap.
                    reached = true;
                    p = std::fmod(p, length);
                    if (p < 0.0f)
                        p = std::min(p + length, length);
                }
            }
            break;
        case Mode::PING_PONG:
            if (length > 0.0f)
            {
                float remaining = std::fabs(step);
                float heading = step > 0.0f ? 1.0f : -1.0f;
                int turns = 0;
                // Spends the step leg by leg. With length 10, p 9 and step 3, the first leg uses 1
                // to reach the end, the heading flips, and the remaining 2 bring p back to 8 with
                // one turn counted. Landing exactly on an end counts as a turn.
                while (remaining > 0.0f && turns < MAX_TURNS_PER_FRAME)
                {
                    const float room = heading > 0.0f ? length - p : p;
                    if (remaining < room)
                    {
                        p += heading * remaining;
                        break;
                    }
                    p = heading > 0.0f ? length : 0.0f;
                    remaining -= room;
                    heading = -heading;
                    ++turns;
                }
                if (turns > 0)
                    reached = true;
                // An even number of turns leaves the heading as it was. Flipping m_direction is
                // enough, because the speed keeps its sign and the next step therefore changes
                // sign.
                if (turns % 2 == 1)
                    m_direction =
                        m_direction == Direction::FORWARD ? Direction::BACKWARD : Direction::FORWARD;
            }
            break;
        }
    }
    m_position = p;
    // Every frame, moving or not: the spline's transform may have moved.
    Place(*spline);
    // Raised last, after position, direction and transform are up to date, so listeners see the
    // final pose and whatever they set on the controller is not overwritten by this update.
    // Several turns in one frame raise it once.
    if (reached)
        endReached.Invoke(this);
}

float SplineController::Clamped(const Spline& spline, float distance) const
{
    const float length = spline.Length();
    // A spline without length pins the position to 0, which also keeps the fmod below from
    // dividing by zero.
    if (!std::isfinite(distance) || length <= 0.0f)
        return 0.0f;
    if (m_mode == Mode::LOOP && spline.closed())
    {
        // With length 10, 23 becomes 3 and -4 becomes 6, while exactly 10 becomes 0. In the other
        // cases 23 is clamped to 10 and -4 to 0.
        float wrapped = std::fmod(distance, length);
        return wrapped < 0.0f ? std::min(wrapped + length, length) : wrapped;
    }
    return std::clamp(distance, 0.0f, length);
}

float SplineController::TravelSign() const
{
    // Matches the sign of the step in LateUpdate for a non-zero speed, but needs no delta time, so
    // Place can also face the object correctly from the setters.
    const float sign = m_direction == Direction::FORWARD ? 1.0f : -1.0f;
    return m_speed < 0.0f ? -sign : sign;
}

void SplineController::Place(const Spline& spline)
{
    const Vector3 point = spline.GetPointAtDistance(m_position);
    Transform* t = transform();
    if (!m_orientToTangent)
    {
        t->SetPosition(point);
        return;
    }
    // The tangent points towards increasing distance, so it is negated when travelling the other
    // way; otherwise the object would move backwards while facing forwards.
    const Vector3 facing = spline.GetTangentAtDistance(m_position) * TravelSign();
    t->SetPositionAndRotation(point, Quaternion::LookRotation(facing, Vector3::up()));
}

bool EnumNames<SplineController::Mode>::TryParse(std::string_view name, SplineController::Mode& value)
{
    static constexpr EnumName<SplineController::Mode> TABLE[] = {
        {"ONCE", SplineController::Mode::ONCE},
        {"LOOP", SplineController::Mode::LOOP},
        {"PING_PONG", SplineController::Mode::PING_PONG},
    };
    // The names are matched as text, so renaming a table entry changes which strings are accepted.
    return TryParseEnumName(TABLE, name, value);
}

bool EnumNames<SplineController::Direction>::TryParse(std::string_view name,
                                                      SplineController::Direction& value)
{
    static constexpr EnumName<SplineController::Direction> TABLE[] = {
        {"FORWARD", SplineController::Direction::FORWARD},
        {"BACKWARD", SplineController::Direction::BACKWARD},
    };
    return TryParseEnumName(TABLE, name, value);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::SplineController);
