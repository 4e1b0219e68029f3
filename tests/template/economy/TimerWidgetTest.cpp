/*
 * Steps a timer widget through frames of fixed length and checks what it shows, when its timed
 * actions fire and how its clock takes pause, reset and added time. The fixture puts a text and
 * the widget on one object, and SetActions registers callbacks that note their own time next to
 * the second in which they fired. The format test needs no world, since it calls the static
 * conversion directly.
 */
#include "template/economy/TimerWidget.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using VQGameplay::TimerWidget;
using Format = TimerWidget::Format;

namespace {

// A tenth of a second per frame, so whole seconds change every ten frames.
constexpr float FRAME = 0.1f;

class TimerWidgetTest : public ::testing::Test
{
protected:
    TimerWidgetTest()
    {
        engine::GameObject* go = engine::GameObject::Create("Timer");
        display = go->AddComponent<engine::Text>();
        timer = go->AddComponent<TimerWidget>();
        timer->SetDisplay(display);
    }

    // Actions that record "<time>@<second shown when it fired>".
    void SetActions(const std::vector<int>& times)
    {
        std::vector<TimerWidget::TimeAction> actions;
        for (int time : times)
        {
            TimerWidget::TimeAction action;
            action.time = time;
            // The time is copied because the loop variable is gone when the callback runs. An
            // entry 2@1 means that the action set for 2 fired in second 1.
            action.callback = [this, time] {
                fired.push_back(std::to_string(time) + "@" + std::to_string(TimerWidget::ActionTime()));
            };
            actions.push_back(std::move(action));
        }
        timer->SetTimeActions(std::move(actions));
    }
    void Step(int frames) { world.StepFrames(frames, FRAME); }

    engine::World world;
    engine::Text* display = nullptr;
    TimerWidget* timer = nullptr;
    std::vector<std::string> fired;
};

} // namespace

TEST(TimerWidgetFormat, ShowsMinutesSecondsWholeSecondsOrOneMore)
{
    struct Case
    {
        float timer;
        Format format;
        const char* expected;
    };
    // Fractions are cut, not rounded: 125.7 becomes 125, which is 2 * 60 + 5. Minutes do not roll
    // over into hours, so 6000 s shows 100. SECONDS_PLUS_1 adds one to the cut value, which makes
    // 2.4 a 3 and leaves 1 at zero.
    const Case cases[] = {
        {125.7f, Format::MINUTES_SECONDS, "02:05"}, {59.9f, Format::MINUTES_SECONDS, "00:59"},
        {0.0f, Format::MINUTES_SECONDS, "00:00"},   {6000.0f, Format::MINUTES_SECONDS, "100:00"},
        {2.4f, Format::SECONDS_PLUS_1, "3"},        {2.4f, Format::SECONDS, "2"},
        {0.0f, Format::SECONDS_PLUS_1, "1"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TimerWidget::FormatTime(c.timer, c.format), c.expected) << c.timer;
    }
}

TEST_F(TimerWidgetTest, ACountdownFiresItsActionsAsTheSecondFallsAndThenFinishes)
{
    // Given out of firing order on purpose of the check: the action for 2 still fires before the
    // one for 1.
    SetActions({1, 2});
    int finished = 0;
    timer->SetDisplayFormat(Format::SECONDS_PLUS_1);
    timer->StartCountDown(3.0f, [&] { ++finished; });

    Step(1); // 2.9 s: second 2
    EXPECT_EQ(fired, (std::vector<std::string>{"2@2"}));
    EXPECT_EQ(display->text(), "3");
    Step(10); // 1.9 s
    EXPECT_EQ(fired, (std::vector<std::string>{"2@2", "1@1"}));
    EXPECT_EQ(finished, 0);
    // Twenty frames are 2 s, more than the 1.9 s left. The clock stops at exactly zero, and the
    // five frames after it show that the finish callback is not called again.
    Step(20);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(timer->GetTime(), 0.0f);
    Step(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(TimerWidgetTest, CountingUpAnActionFiresWhenTheShownTimeReachesIt)
{
    // The older rule compared as for a countdown and fired both at once, at seconds 0 and 1.
    SetActions({10, 5});
    timer->SetDisplayFormat(Format::SECONDS);
    timer->StartTimer();
    std::vector<std::string> shownAtFiring;
    for (int frame = 0; frame < 120; ++frame)
    {
        // Compared frame by frame, so the text is read right after the frame in which an action
        // fired and must already show that second.
        const size_t before = fired.size();
        Step(1);
        if (fired.size() != before)
        {
            shownAtFiring.push_back(display->text());
        }
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"5@5", "10@10"}));
    EXPECT_EQ(shownAtFiring, (std::vector<std::string>{"5", "10"}));
}

TEST_F(TimerWidgetTest, TwoActionsOfOneSecondFireOnTwoChangesOfSecond)
{
    SetActions({2, 2});
    timer->StartCountDown(5.0f);
    Step(21); // 2.9 s: second 2
    EXPECT_EQ(fired, (std::vector<std::string>{"2@2"}));
    // At 1.9 s the second falls to 1 and the remaining action fires, late by one second. One
    // change of second fires one action, even when two are due.
    Step(10);
    EXPECT_EQ(fired, (std::vector<std::string>{"2@2", "2@1"}));
}

TEST_F(TimerWidgetTest, ResetGoesBackToTheStartOfEachDirectionAndKeepsRunningState)
{
    timer->StartTimer();
    Step(15);
    timer->Reset();
    EXPECT_EQ(timer->GetTime(), 0.0f);
    EXPECT_TRUE(timer->IsRunning());

    timer->StartCountDown(4.0f);
    Step(15);
    timer->PauseTimer();
    // Reset returns a countdown to its starting length, here 4, where the timer above went back to
    // 0. It does not resume a paused clock.
    timer->Reset();
    EXPECT_EQ(timer->GetTime(), 4.0f);
    EXPECT_FALSE(timer->IsRunning());
    Step(5);
    EXPECT_EQ(timer->GetTime(), 4.0f);
    timer->ResumeTimer();
    Step(10);
    EXPECT_NEAR(timer->GetTime(), 3.0f, 1e-4f);
}

TEST_F(TimerWidgetTest, AddedTimeCountsAndPauseHoldsTheClock)
{
    timer->StartTimer();
    Step(10);
    timer->AddTime(60.0f);
    timer->AddTime(-0.5f);
    EXPECT_NEAR(timer->GetTime(), 60.5f, 1e-4f);
    timer->PauseTimer();
    Step(10);
    EXPECT_NEAR(timer->GetTime(), 60.5f, 1e-4f);
    timer->ResumeTimer();
    Step(1);
    // No format was set, so this is the default of minutes and seconds: 60.5 s and one more frame
    // give 60.6 s.
    EXPECT_EQ(display->text(), "01:00");
}
