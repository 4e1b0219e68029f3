/*
 * Takes one tween through its delay, its loops and its end, leaving the property itself to virtual
 * hooks. Advance spends time on the delay first, then Start captures once, and each loop that ends
 * goes through ApplyEnd while a point inside a loop goes through Apply. Finish skips straight to
 * the end values; both routes finish in Complete.
 */
#include "engine/tween/TweenNode.h"

#include "engine/tween/SequenceNode.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A very short looping tween on a long frame would otherwise spin through thousands of loops.
constexpr int MAX_LOOPS_PER_UPDATE = 64;
} // namespace

TweenNode::TweenNode(TweenManager& manager, float duration)
    : m_duration(std::max(duration, 0.0f)), m_manager(&manager)
{}

TweenNode::~TweenNode() = default;

void TweenNode::SetDelay(float seconds)
{
    if (m_started)
        return;
    m_delay = std::max(seconds, 0.0f);
    m_delayLeft = m_delay;
}

void TweenNode::SetLoops(int loops, LoopType type)
{
    // RESTART is the only loop type: every loop replays the captured start values.
    static_cast<void>(type);
    m_loops = loops < 0 ? -1 : std::max(loops, 1);
}

void TweenNode::SetTarget(Object* target)
{
    m_target.Reset(target);
    // Kept apart from the reference, so a target that has gone (flag set, Get() null) differs from
    // never having had one.
    m_hasTarget = target != nullptr;
}

bool TweenNode::IsActive() const
{
    return !IsDone() && (m_parent == nullptr || m_parent->IsActive());
}

bool TweenNode::IsBoundTo(const Object* target) const
{
    return target != nullptr && m_hasTarget && m_target.Get() == target;
}

float TweenNode::Span()
{
    return m_delay + Duration() * static_cast<float>(m_loops < 0 ? 1 : m_loops);
}

void TweenNode::Start()
{
    m_started = true;
    m_delayLeft = 0.0f;
    if (!m_captured)
    {
        m_captured = true;
        Capture();
    }
}

void TweenNode::Complete()
{
    // Set before the callbacks, so a Kill or Finish made inside one finds the tween inactive and
    // cannot complete it twice.
    m_complete = true;
    Invoke(m_onUpdate);
    Invoke(m_onComplete);
}

void TweenNode::Advance(float dt)
{
    if (!IsActive())
        return;
    m_updated = true;
    if (!TargetAlive())
    {
        m_killed = true;
        return;
    }
    if (m_delayLeft > 0.0f)
    {
        // With 0.1 s left and a dt of 0.25, m_delayLeft falls to -0.15 and 0.15 s go to the first
        // loop.
        m_delayLeft -= dt;
        if (m_delayLeft > 0.0f)
            return;
        // The part of the frame past the delay already counts.
        dt = -m_delayLeft;
    }
    if (!m_started)
        Start();
    m_loopTime += dt;
    // With a duration of 1 and m_loopTime at 2.5, two loops end here and Apply gets 0.5.
    for (int loopsThisUpdate = 1; m_loopTime >= m_duration; ++loopsThisUpdate)
    {
        ApplyEnd();
        if (IsDone())
            return;
        ++m_completedLoops;
        if (m_loops >= 0 && m_completedLoops >= m_loops)
        {
            Complete();
            return;
        }
        OnRestart();
        // Subtracting a zero duration would never end the for, so such a tween plays one loop per
        // update.
        if (m_duration <= 0.0f)
        {
            m_loopTime = 0.0f;
            Invoke(m_onUpdate);
            return;
        }
        m_loopTime -= m_duration;
        // Leaves less than one duration, which ends the for; the loops dropped here are not added
        // to m_completedLoops.
        if (loopsThisUpdate == MAX_LOOPS_PER_UPDATE)
            m_loopTime = std::fmod(m_loopTime, m_duration);
    }
    Apply(m_loopTime);
    if (!IsDone())
        Invoke(m_onUpdate);
}

void TweenNode::Finish()
{
    if (!IsActive())
        return;
    m_updated = true;
    if (!TargetAlive())
    {
        m_killed = true;
        return;
    }
    // A tween still in its delay must capture first, because ApplyEnd may write the captured
    // start, as a punch does.
    if (!m_started)
        Start();
    ApplyEnd();
    if (IsDone())
        return;
    Complete();
}

void TweenNode::Kill(bool complete)
{
    if (!IsActive())
        return;
    if (complete)
    {
        Finish();
        return;
    }
    m_killed = true;
}

int TweenNode::KillBoundTo(const Object* target, bool complete)
{
    if (!IsActive() || !IsBoundTo(target))
        return 0;
    Kill(complete);
    return 1;
}

void TweenNode::Rewind()
{
    if (m_killed)
        return;
    m_started = false;
    m_complete = false;
    m_delayLeft = m_delay;
    m_loopTime = 0.0f;
    m_completedLoops = 0;
    OnRestart();
}

void TweenNode::Release()
{
    if (!m_complete)
        m_killed = true;
    m_manager = nullptr;
    m_onUpdate = nullptr;
    m_onComplete = nullptr;
    OnRelease();
}

TweenNode::Callback TweenNode::MakeCallback(std::function<void()> callback)
{
    if (!callback)
        return nullptr;
    return std::make_shared<const std::function<void()>>(std::move(callback));
}

void TweenNode::Invoke(const Callback& callback)
{
    if (callback == nullptr)
        return;
    // The copy keeps the function alive if the callback replaces the member that the parameter
    // refers to.
    const Callback running = callback;
    (*running)();
}

} // namespace engine
