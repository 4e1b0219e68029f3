/*
 * Watches mouse button 0 and raises at most one swipe event per release. Update stores position
 * and time at the press, then at the release hands the displacement and duration to Classify,
 * whose answer picks the list of calls to invoke. Nothing is judged while the button is held.
 */
#include "toolkit/legacycontrols/SwipeDetector.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <cmath>

SwipeDetector::SwipeDetector() = default;
SwipeDetector::~SwipeDetector() = default;

void SwipeDetector::Reflect(engine::TypeBuilder<SwipeDetector>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_maxAngleDiff", &SwipeDetector::m_maxAngleDiff);
    type.Field("m_minDist", &SwipeDetector::m_minDist);
    type.Field("m_minSpeed", &SwipeDetector::m_minSpeed);
    type.Field("m_onSwipeUp", &SwipeDetector::m_onSwipeUp);
    type.Field("m_onSwipeDown", &SwipeDetector::m_onSwipeDown);
    type.Field("m_onSwipeLeft", &SwipeDetector::m_onSwipeLeft);
    type.Field("m_onSwipeRight", &SwipeDetector::m_onSwipeRight);
}

void SwipeDetector::Update()
{
    if (engine::Input::GetMouseButtonDown(0))
    {
        const engine::Vector3 pointer = engine::Input::mousePosition();
        m_startPos = engine::Vector2(pointer.x, pointer.y);
        m_mouseDownTime = engine::Time::time();
    }
    // Tested separately from the press, so a press and release seen in one frame are both handled;
    // the delta is then zero.
    if (!engine::Input::GetMouseButtonUp(0))
        return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    const engine::Vector2 delta = engine::Vector2(pointer.x, pointer.y) - m_startPos;
    switch (Classify(delta, engine::Time::time() - m_mouseDownTime))
    {
    case Swipe::RIGHT:
        engine::PersistentCall::InvokeAll(m_onSwipeRight);
        break;
    case Swipe::LEFT:
        engine::PersistentCall::InvokeAll(m_onSwipeLeft);
        break;
    case Swipe::UP:
        engine::PersistentCall::InvokeAll(m_onSwipeUp);
        break;
    case Swipe::DOWN:
        engine::PersistentCall::InvokeAll(m_onSwipeDown);
        break;
    case Swipe::NONE:
        break;
    }
}

SwipeDetector::Swipe SwipeDetector::Classify(const engine::Vector2& delta, float seconds) const
{
    const float length = delta.magnitude();
    // A release in the frame of the press has taken no time: infinitely fast.
    const float speed = seconds > 0.0f ? length / seconds : (length > 0.0f ? INFINITY : 0.0f);
    // Both limits are strict and both must be passed. With the defaults, 300 px in 0.1 s (3000
    // px/s) counts, while 300 px in 0.25 s (1200 px/s) is too slow.
    if (!(speed > m_minSpeed && length > m_minDist))
        return Swipe::NONE;
    const engine::Vector2 direction = length > 1e-5f ? delta / length : engine::Vector2::zero();
    // The angle is unsigned, 0 to 180, so one measurement serves both horizontal directions. A
    // delta of (-200, 50) lies about 14 degrees from left and yields RIGHT.
    const float fromLeft = engine::Vector2::Angle(direction, engine::Vector2::left());
    if (fromLeft < m_maxAngleDiff)
        return Swipe::RIGHT;
    if (180.0f - fromLeft < m_maxAngleDiff)
        return Swipe::LEFT;
    // Vertical is tried after horizontal, so if m_maxAngleDiff exceeds 45 and the sectors overlap,
    // horizontal wins. Below 45, gaps open around the diagonals and those swipes yield NONE.
    const float fromUp = engine::Vector2::Angle(direction, engine::Vector2::up());
    if (fromUp < m_maxAngleDiff)
        return Swipe::UP;
    if (180.0f - fromUp < m_maxAngleDiff)
        return Swipe::DOWN;
    return Swipe::NONE;
}

ENGINE_REGISTER_COMPONENT(SwipeDetector);
