/*
 * Moves a float timer each frame and derives the shown text and the whole second from it. Time
 * actions are looked at only when that second differs from m_lastSecond; starts and resets set it
 * to -1, which no count at or above zero equals, so the next frame is treated as a change. Only
 * the front action is tested, so the list must be sorted for the current direction, which is why
 * each start and each new list sorts it again.
 */
#include "template/economy/TimerWidget.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace VQGameplay {

namespace {

// Whole seconds, rounded down and held in int range.
int WholeSeconds(float timer)
{
    const double floored = std::floor(static_cast<double>(timer));
    // Negated so that NaN also takes this exit and never reaches the cast, which would be
    // undefined for it.
    if (!(floored > static_cast<double>(std::numeric_limits<int>::min())))
    {
        return std::numeric_limits<int>::min();
    }
    if (floored >= static_cast<double>(std::numeric_limits<int>::max()))
    {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(floored);
}

} // namespace

void TimerWidget::TimeAction::Reflect(engine::TypeBuilder<TimeAction>& type)
{
    type.Field("time", &TimeAction::time);
    type.Field("action", &TimeAction::action);
}

void TimerWidget::Reflect(engine::TypeBuilder<TimerWidget>& type)
{
    type.template Base<engine::Behaviour>();
    type.Field("m_display", &TimerWidget::m_display);
    type.Field("m_displayFormat", &TimerWidget::m_displayFormat);
    type.Field("m_timeActions", &TimerWidget::m_timeActions);
}

void TimerWidget::Awake()
{
    SortActions();
}

void TimerWidget::Update()
{
    if (!m_running)
    {
        return;
    }
    if (m_countDown)
    {
        m_timer -= engine::Time::deltaTime();
        if (m_timer <= 0.0f)
        {
            // Held at 0 and stopped before the callback, which so finds a finished timer. The rest
            // of this frame still runs, showing 0 and testing the action for that second.
            m_timer = 0.0f;
            m_running = false;
            if (m_countDownFinishedCallback)
            {
                m_countDownFinishedCallback();
            }
        }
    }
    else
    {
        m_timer += engine::Time::deltaTime();
    }

    const int second = WholeSeconds(m_timer);
    if (engine::Text* display = m_display.Get())
    {
        display->SetText(FormatTime(m_timer, m_displayFormat));
    }
    if (!m_timeActions.empty() && second != m_lastSecond)
    {
        FireDueAction(second);
    }
    m_lastSecond = second;
}

void TimerWidget::StartTimer()
{
    m_timer = 0.0f;
    m_running = true;
    m_countDown = false;
    m_lastSecond = -1;
    // Sorts by m_countDown, so the direction must be set first. Actions that already fired are not
    // put back.
    SortActions();
}

void TimerWidget::StartCountDown(float seconds, std::function<void()> finished)
{
    // Kept apart from the running value so that Reset can return to the full length.
    m_time = seconds;
    m_timer = seconds;
    m_running = true;
    m_countDown = true;
    m_lastSecond = -1;
    m_countDownFinishedCallback = std::move(finished);
    SortActions();
}

void TimerWidget::Reset()
{
    m_timer = m_countDown ? m_time : 0.0f;
    // Forgets the last second, so the next running frame tests the front action even if the second
    // is the same. Fired actions stay gone.
    m_lastSecond = -1;
}

void TimerWidget::SetDisplay(engine::Text* text)
{
    m_display.Reset(text);
}

void TimerWidget::SetTimeActions(std::vector<TimeAction> actions)
{
    m_timeActions = std::move(actions);
    SortActions();
}

std::string TimerWidget::FormatTime(float timer, Format format)
{
    const int second = WholeSeconds(timer);
    char text[32] = {};
    switch (format)
    {
    case Format::MINUTES_SECONDS:
        // Minutes are not split into hours: 3725 s shows 62:05.
        std::snprintf(text, sizeof(text), "%02d:%02d", WholeSeconds(timer / 60.0f), second % 60);
        break;
    case Format::SECONDS:
        std::snprintf(text, sizeof(text), "%d", second);
        break;
    case Format::SECONDS_PLUS_1:
        // Widened first, since adding 1 to the largest int would overflow.
        std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(second) + 1);
        break;
    }
    return text;
}

void TimerWidget::SortActions()
{
    if (m_countDown)
    {
        // Stable, so actions with the same time keep the order they were given in.
        std::stable_sort(m_timeActions.begin(), m_timeActions.end(),
                         [](const TimeAction& a, const TimeAction& b) { return a.time > b.time; });
    }
    else
    {
        std::stable_sort(m_timeActions.begin(), m_timeActions.end(),
                         [](const TimeAction& a, const TimeAction& b) { return a.time < b.time; });
    }
}

void TimerWidget::FireDueAction(int second)
{
    const TimeAction& first = m_timeActions.front();
    // Compares with a range and not for equality, because a long frame can skip seconds. Counting
    // down with actions at 10 and 5, a jump to 4 fires the 10; the 5 follows when the second
    // becomes 3.
    const bool due = m_countDown ? first.time >= second : first.time <= second;
    if (!due)
    {
        return;
    }
    // Set before the calls so that an action can read its second through ActionTime(). The value
    // is shared by all timers.
    s_actionTime = second;
    // Taken out before it runs, so an action that changes the list cannot fire twice.
    TimeAction action = std::move(m_timeActions.front());
    m_timeActions.erase(m_timeActions.begin());
    engine::PersistentCall::InvokeAll(action.action);
    if (action.callback)
    {
        action.callback();
    }
}

} // namespace VQGameplay

ENGINE_REGISTER_RECORD(VQGameplay::TimerWidget::TimeAction);
ENGINE_REGISTER_COMPONENT(VQGameplay::TimerWidget);
