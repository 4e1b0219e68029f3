#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineEvent.h"

namespace engine {

// Moves its object along a Spline: each frame, in LateUpdate, the position
// (a distance along the spline, world units, 0 = the first point) advances
// by speed × scaled delta time, and the transform's world position (and, when
// orienting, its rotation) is set from the spline. LateUpdate, so the path
// follows whatever moved the spline's transform this frame (animated or
// tweened mounts) without a frame of lag; physics sees the new pose at its
// next step.
//
// Slow motion slows it, time scale 0 stops it; a disabled controller or an
// inactive object does not move and keeps its position. A destroyed spline
// reads as none: the controller stands still.
class SplineController : public Behaviour
{
public:
    enum class Mode
    {
        // Stop at the end and raise endReached once.
        ONCE,
        // Jump back to the other end and go on (endReached at each wrap).
        LOOP,
        // Turn around at each end (endReached at each turn).
        PING_PONG,
    };
    enum class Direction
    {
        // Towards increasing distance.
        FORWARD,
        BACKWARD,
    };

    SplineController();
    ~SplineController() override;

    static void Reflect(TypeBuilder<SplineController>& type);

    Spline* spline() const { return m_spline.Get(); }
    // Starts the motion along `spline` from the current position value (so
    // set the position to 0 first to start at the beginning) and places the
    // object there at once. A null spline stops the controller.
    void SetSpline(Spline* spline);

    // World units per second of scaled time; 1 by default. A negative speed
    // runs against the direction.
    float speed() const { return m_speed; }
    void SetSpeed(float speed);

    // Distance along the spline, in world units.
    float position() const { return m_position; }
    // Clamped to the spline (wrapped on a closed one in LOOP mode), applied to
    // the transform at once when there is a spline, and re-arms the end
    // notification. NaN is ignored.
    void SetPosition(float distance);

    Mode mode() const { return m_mode; }
    void SetMode(Mode mode);
    Direction direction() const { return m_direction; }
    void SetDirection(Direction direction);
    // On by default: the object looks along the direction of travel, world up
    // kept as far as possible.
    bool orientToTangent() const { return m_orientToTangent; }
    void SetOrientToTangent(bool value) { m_orientToTangent = value; }

    // ONCE mode: the end was reached and the motion stopped.
    bool atEnd() const { return m_atEnd; }

    // Raised when the end is reached (see Mode). The listeners stay when the
    // spline changes; remove them yourself.
    SplineEvent endReached;

    void OnEnable() override;
    void LateUpdate() override;

private:
    float Clamped(const Spline& spline, float distance) const;
    // +1 or -1: which way along the spline the object travels.
    float TravelSign() const;
    void Place(const Spline& spline);

    Ref<Spline> m_spline;
    float m_speed = 1.0f;
    float m_position = 0.0f;
    Mode m_mode = Mode::ONCE;
    Direction m_direction = Direction::FORWARD;
    bool m_orientToTangent = true;

    bool m_atEnd = false;
};

template <> struct EnumNames<SplineController::Mode>
{
    static bool TryParse(std::string_view name, SplineController::Mode& value);
};
template <> struct EnumNames<SplineController::Direction>
{
    static bool TryParse(std::string_view name, SplineController::Direction& value);
};

} // namespace engine
