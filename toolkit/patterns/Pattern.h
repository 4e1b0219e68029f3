#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace VQGameplay {

class PatternMovement;

// Plays the PatternMovement components of its object one after the other, in
// component order; with ping-pong it walks back through them reversed, and
// so on without end. Time a movement overshoots its end is carried into the
// next one, which is skipped when the carry is longer than it. A sequence in
// which a whole pass plays nothing (no movements, or all of no duration)
// stops.
class Pattern : public engine::Behaviour
{
public:
    Pattern();
    ~Pattern() override;

    static void Reflect(engine::TypeBuilder<Pattern>& type);

    // Gathers the movements of the object.
    void Awake() override;
    void Start() override;

    // Advances to the next movement and plays it.
    void PlayPattern();
    // Stops the current movement where it is (no reset of its pose).
    void StopPattern();

    int current() const { return m_current; }
    bool backwards() const { return m_backWards; }
    const std::vector<engine::Ref<PatternMovement>>& movements() const { return m_movements; }
    void SetPingpong(bool value) { m_pingpong = value; }
    void SetPlayOnStart(bool value) { m_playOnStart = value; }
    void SetSpeedMultiplier(float value) { m_speedMultiplier = value; }

private:
    void Advance();
    void OnMovementFinished(float residual);

    std::vector<engine::Ref<PatternMovement>> m_movements;
    int m_current = -1;
    bool m_backWards = false;
    float m_speedMultiplier = 1.0f;
    // Seconds carried into the next movement.
    float m_timeOffset = 0.0f;
    bool m_pingpong = false;
    bool m_playOnStart = true;
};

} // namespace VQGameplay
