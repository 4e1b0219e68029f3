#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PersistentCall.h"

#include <vector>

// Recognises a quick swipe of the primary pointer (long and fast enough) and
// raises one of four scene-bound events. The horizontal names are as scenes
// bind them: the angle is measured from the screen's left direction, so a
// swipe towards the left raises m_onSwipeRight and one towards the right
// raises m_onSwipeLeft. Up and down swipes raise the events of their names.
class SwipeDetector : public engine::Behaviour
{
public:
    enum class Swipe
    {
        NONE,
        UP,
        DOWN,
        LEFT,
        RIGHT,
    };

    SwipeDetector();
    ~SwipeDetector() override;

    static void Reflect(engine::TypeBuilder<SwipeDetector>& type);

    void Update() override;

    // Which event a finished swipe raises: `delta` in pixels over `seconds`.
    Swipe Classify(const engine::Vector2& delta, float seconds) const;

    std::vector<engine::PersistentCall>& onSwipeUp() { return m_onSwipeUp; }
    std::vector<engine::PersistentCall>& onSwipeDown() { return m_onSwipeDown; }
    std::vector<engine::PersistentCall>& onSwipeLeft() { return m_onSwipeLeft; }
    std::vector<engine::PersistentCall>& onSwipeRight() { return m_onSwipeRight; }

private:
    // Degrees.
    float m_maxAngleDiff = 45.0f;
    // Pixels.
    float m_minDist = 60.0f;
    // Pixels per second.
    float m_minSpeed = 1500.0f;
    std::vector<engine::PersistentCall> m_onSwipeUp;
    std::vector<engine::PersistentCall> m_onSwipeDown;
    std::vector<engine::PersistentCall> m_onSwipeLeft;
    std::vector<engine::PersistentCall> m_onSwipeRight;
    engine::Vector2 m_startPos;
    // Game time of the press, seconds.
    float m_mouseDownTime = 0.0f;
};
