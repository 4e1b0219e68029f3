#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PersistentCall.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Text;
} // namespace engine

namespace VQGameplay {

// Counts time up or down each frame (scaled time), shows it on an optional text, calls back when
// a countdown ends, and fires time actions when the whole second reaches their time: counting
// down, an action for second T fires when the second falls to T or below; counting up, when it
// rises to T or above. Actions fire in the order the second meets them, at most one per change of
// second, and each fires once.
class TimerWidget : public engine::Behaviour
{
public:
    enum class Format
    {
        MINUTES_SECONDS = 0, // 125.7 s shows 02:05
        SECONDS = 1,         // the whole second
        SECONDS_PLUS_1 = 2,  // the whole second + 1: a countdown at 2.4 s shows 3
    };

    struct TimeAction
    {
        int32_t time = 0; // whole seconds
        std::vector<engine::PersistentCall> action;
        // Called after the content-bound calls; set from code.
        std::function<void()> callback;

        static void Reflect(engine::TypeBuilder<TimeAction>& type);
    };

    static void Reflect(engine::TypeBuilder<TimerWidget>& type);

    // The whole second at which the last time action fired.
    static int ActionTime() { return s_actionTime; }

    void Awake() override;
    void Update() override;

    // Counts up from 0.
    void StartTimer();
    // Counts down from seconds; finished is called once when it reaches 0.
    void StartCountDown(float seconds, std::function<void()> finished = {});
    void PauseTimer() { m_running = false; }
    void ResumeTimer() { m_running = true; }
    // Counting up goes back to 0, counting down back to its start time; running stays as it was.
    void Reset();
    // A negative value subtracts.
    void AddTime(float seconds) { m_timer += seconds; }

    void SetDisplay(engine::Text* text);
    bool IsRunning() const { return m_running; }
    float GetTime() const { return m_timer; }

    Format displayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(Format format) { m_displayFormat = format; }
    // Replaces the actions still to fire.
    void SetTimeActions(std::vector<TimeAction> actions);

    // The text a format shows for a timer value.
    static std::string FormatTime(float timer, Format format);

private:
    // Counting down, largest time first; counting up, smallest first.
    void SortActions();
    void FireDueAction(int second);

    engine::Ref<engine::Text> m_display;
    Format m_displayFormat = Format::MINUTES_SECONDS;
    std::vector<TimeAction> m_timeActions;
    float m_timer = 0.0f;
    bool m_running = false;
    bool m_countDown = false;
    float m_time = 0.0f; // the countdown's length
    int m_lastSecond = -1;
    std::function<void()> m_countDownFinishedCallback;

    static inline int s_actionTime = 0;
};

} // namespace VQGameplay
