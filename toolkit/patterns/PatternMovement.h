#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "toolkit/splines/Spline.h"

#include <cstdint>
#include <functional>

namespace engine {
class Transform;
} // namespace engine

namespace VQGameplay {

// Animates one property of a transform over m_duration seconds of scaled
// time: its local rotation (Euler degrees), local scale, local position, or
// its position along a toolkit Spline, shaped by m_curve. A DELAY movement
// only takes time. Loops repeat the pass (negative: without end), ping-pong
// reverses it at each loop, m_initialTime starts each pass part-way (a
// phase) and the speed multiplier scales time for one play.
class PatternMovement : public engine::Behaviour
{
public:
    enum class TYPE : int32_t
    {
        DELAY = 0,
        ROTATION = 1,
        SCALE = 2,
        POSITION = 3,
        SPLINE = 4,
    };
    enum class DirectionVector : int32_t
    {
        UP = 0,
        DOWN = 1,
        FORWARD = 2,
        BACKWARD = 3,
        LEFT = 4,
        RIGHT = 5,
    };
    // Gets the time that overshot the end of the last pass, in seconds.
    using Callback = std::function<void(float residual)>;

    PatternMovement();
    ~PatternMovement() override;

    static void Reflect(engine::TypeBuilder<PatternMovement>& type);

    // A Pattern on the same object plays this movement; it gives up its own
    // playing.
    void Awake() override;
    void Start() override;
    void Update() override;

    void Play(Callback callback, float timeOffset, float speedMultiplier);
    void PlayBackwards(Callback callback, float timeOffset, float speedMultiplier);
    // Stops where it is; a later Play starts the pass from its beginning.
    void Pause() { m_active = false; }
    // With reset, the moved transform takes the start pose.
    void Stop(bool reset);
    // Turns off playing on start, loops, offset and ping-pong.
    void YieldToPattern();

    void SetMovementTarget(engine::Transform* target) { m_MovementTransform = target; }
    void SetLoops(int loops) { m_loops = loops; }
    void SetPositionInitial(const engine::Vector3& position) { m_initial = position; }
    void SetPositionEnd(const engine::Vector3& position) { m_end = position; }
    void ApplyOffset(const engine::Vector3& offset);
    void GrabRotationInitial();
    void GrabRotationEnd();
    void GrabScaleInitial();
    void GrabScaleEnd();
    void SetEditorValues(const engine::Color& colour) { m_directionColour = colour; }

    const engine::Vector3& GetStart() const { return m_initial; }
    const engine::Vector3& GetEnd() const { return m_end; }
    const engine::Vector3& Initial() const { return m_initial; }
    const engine::Vector3& End() const { return m_end; }
    float Duration() const { return m_duration; }
    int Loops() const { return m_loops; }
    bool PlayAtStart() const { return m_playAtStart; }
    TYPE PatternType() const { return m_type; }
    TYPE GetPatternType() const { return m_type; }
    DirectionVector RotationDirectionVector() const { return m_rotationDirectionVector; }
    void SetRotationDirectionVector(DirectionVector value) { m_rotationDirectionVector = value; }
    bool Orientate() const { return m_orientateToSplineDirection; }
    void SetOrientate(bool value) { m_orientateToSplineDirection = value; }
    engine::Vector3 GetSplinePoint(float t) const;
    // The spline's velocity at t as a unit vector; zero when it is (nearly) zero.
    engine::Vector3 GetSplineDirection(float t) const;
    int GetSplineCount() const;
    const engine::Color& GetSplineDirectionColour() const { return m_directionColour; }

    bool active() const { return m_active; }
    float timer() const { return m_timer; }
    bool internalReversed() const { return m_internalReversed; }

    void SetType(TYPE type) { m_type = type; }
    void SetDuration(float seconds) { m_duration = seconds; }
    void SetCurve(engine::AnimationCurve curve) { m_curve = std::move(curve); }
    void SetPingpong(bool value) { m_pingpong = value; }
    void SetReversed(bool value) { m_reversed = value; }
    void SetInitialTime(float seconds) { m_initialTime = seconds; }
    void SetTimeOffset(float seconds) { m_timeOffset = seconds; }
    void SetPlayAtStart(bool value) { m_playAtStart = value; }
    void SetSpline(Spline* spline) { m_spline = spline; }

private:
    engine::Transform* Moved() const;
    engine::Vector3 Blend(float ratio) const;
    void Apply(float ratio);
    engine::Vector3 Axis(DirectionVector direction) const;

    TYPE m_type = TYPE::DELAY;
    engine::Vector3 m_initial{0.0f, 0.0f, 0.0f};
    engine::Vector3 m_end{1.0f, 1.0f, 1.0f};
    bool m_pingpong = false;
    bool m_reversed = false;
    // Seconds per pass.
    float m_duration = 0.0f;
    int m_loops = 0;
    engine::AnimationCurve m_curve;
    // Seconds into the pass at which each pass starts.
    float m_initialTime = 0.0f;
    // Seconds, for playing on start.
    float m_timeOffset = 0.0f;
    bool m_playAtStart = false;
    engine::Ref<Spline> m_spline;
    DirectionVector m_rotationDirectionVector = DirectionVector::UP;
    bool m_orientateToSplineDirection = false;
    engine::Color m_directionColour{0.0f, 1.0f, 0.0f, 1.0f};
    float m_timer = 0.0f;
    bool m_active = false;
    bool m_internalReversed = false;
    int m_currentLoops = 0;
    Callback m_callback;
    float m_speedMultiplier = 0.0f;
    engine::Ref<engine::Transform> m_MovementTransform;
};

} // namespace VQGameplay
