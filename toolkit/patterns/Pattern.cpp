/*
 * Chains movements through callbacks: Advance picks the next movement and plays it, and when that
 * one ends, OnMovementFinished stores the leftover time and calls Advance again. The state between
 * those calls is the index, the direction and the carried time. Awake has to fill the list first,
 * since Advance does nothing on an empty one.
 */
#include "toolkit/patterns/Pattern.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "toolkit/patterns/PatternMovement.h"

namespace VQGameplay {

Pattern::Pattern() = default;
Pattern::~Pattern() = default;

void Pattern::Reflect(engine::TypeBuilder<Pattern>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_speedMultiplier", &Pattern::m_speedMultiplier);
    type.Field("m_pingpong", &Pattern::m_pingpong);
    type.Field("m_playOnStart", &Pattern::m_playOnStart);
}

void Pattern::Awake()
{
    std::vector<PatternMovement*> found;
    GetComponents(found);
    m_movements.clear();
    for (PatternMovement* movement : found)
    {
        // Movements created before this component did not see it.
        movement->YieldToPattern();
        m_movements.emplace_back(movement);
    }
}

void Pattern::Start()
{
    if (m_playOnStart)
        Advance();
}

void Pattern::PlayPattern()
{
    Advance();
}

void Pattern::StopPattern()
{
    // The index is -1 before the first movement and reaches the count after the last one without
    // ping-pong.
    if (m_current < 0 || m_current >= static_cast<int>(m_movements.size()))
        return;
    // Stop does not call the finish callback, so the chain halts here; a later PlayPattern goes on
    // to the next movement.
    if (PatternMovement* movement = m_movements[static_cast<size_t>(m_current)].Get())
        movement->Stop(false);
}

void Pattern::Advance()
{
    const int count = static_cast<int>(m_movements.size());
    if (count == 0)
        return;
    // A ping-pong pass visits every movement twice; a pass longer than that
    // without playing anything would go round for ever.
    const int maxIdleSteps = 2 * count + 2;
    for (int idle = 0; idle <= maxIdleSteps; ++idle)
    {
        // Turning at an end stays on the same movement, so with ping-pong two movements play 0, 1,
        // 1, 0, 0, 1.
        m_current += m_backWards ? -1 : 1;
        if (m_backWards && m_current < 0)
        {
            m_current = 0;
            m_backWards = false;
        }
        if (!m_backWards && m_current >= count)
        {
            if (!m_pingpong)
                return;
            m_backWards = true;
            m_current = count - 1;
        }
        PatternMovement* movement = m_movements[static_cast<size_t>(m_current)].Get();
        // The reference may be empty; the step still counts towards the idle limit.
        if (movement == nullptr)
            continue;
        const float duration = movement->Duration();
        if (m_timeOffset < 0.0f)
        {
            m_timeOffset += duration;
            m_current -= 1;
            continue;
        }
        // With 0.5 s carried into a movement of 0.25 s, that one is skipped and the next starts at
        // 0.25 s. A duration of 0 is skipped too, as 0 >= 0.
        if (m_timeOffset >= duration)
        {
            m_timeOffset -= duration;
            continue;
        }
        // Captures this, so the Pattern must still exist when the movement ends.
        auto finished = [this](float residual) { OnMovementFinished(residual); };
        if (m_backWards)
            movement->PlayBackwards(finished, m_timeOffset, m_speedMultiplier);
        else
            movement->Play(finished, m_timeOffset, m_speedMultiplier);
        return;
    }
}

void Pattern::OnMovementFinished(float residual)
{
    m_timeOffset = residual;
    Advance();
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::Pattern);
