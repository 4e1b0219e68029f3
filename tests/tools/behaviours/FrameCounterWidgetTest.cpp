#include "tools/behaviours/FrameCounterWidget.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A frame counter on a text, reading a clock the test moves.
struct CounterFixture
{
    CounterFixture()
    {
        FrameCounterWidget::SetClock([this] { return now; });
        engine::GameObject* go = engine::GameObject::Create("Fps");
        text = go->AddComponent<engine::Text>();
        counter = go->AddComponent<FrameCounterWidget>();
    }
    ~CounterFixture() { FrameCounterWidget::SetClock(nullptr); }
    // One frame that took `ms` on the clock.
    void Frame(int64_t ms)
    {
        now += ms;
        world.Step(1.0f / 60.0f);
    }

    engine::World world;
    int64_t now = 1000;
    engine::Text* text = nullptr;
    FrameCounterWidget* counter = nullptr;
};

} // namespace

TEST(FrameCounterWidget, TheFirstFrameShowsItsSingleSample)
{
    CounterFixture f;
    f.Frame(20); // 1 / 0.02 s = 50
    EXPECT_EQ("FPS: 50", f.text->text());
    ASSERT_EQ(1u, f.counter->samples().size());
}

TEST(FrameCounterWidget, AveragesExactlyTheLastThirtySamples)
{
    CounterFixture f;
    // Ten slow frames (10 fps) then thirty fast ones (50 fps): the slow ones
    // have all left the window.
    for (int i = 0; i < 10; ++i)
        f.Frame(100);
    for (int i = 0; i < 30; ++i)
        f.Frame(20);
    EXPECT_EQ(30u, f.counter->samples().size());
    EXPECT_EQ("FPS: 50", f.text->text());
    // One more slow frame: (29 x 50 + 10) / 30 = 48.666.. -> "48.67".
    f.Frame(100);
    EXPECT_EQ(30u, f.counter->samples().size());
    EXPECT_FLOAT_EQ(10.0f, f.counter->samples().front());
    EXPECT_EQ("FPS: 48.67", f.text->text());
}

TEST(FrameCounterWidget, AFrameWithoutElapsedTimeAddsNoSampleAndCountsIntoTheNext)
{
    CounterFixture f;
    f.Frame(20);
    f.Frame(0);
    ASSERT_EQ(1u, f.counter->samples().size());
    // The clock going back is no sample either.
    f.now -= 5;
    f.Frame(0);
    ASSERT_EQ(1u, f.counter->samples().size());
    // 5 ms back, then 45 forward: 40 ms since the last sample, 25 fps.
    f.Frame(45);
    ASSERT_EQ(2u, f.counter->samples().size());
    EXPECT_FLOAT_EQ(25.0f, f.counter->samples().front());
    for (float sample : f.counter->samples())
        EXPECT_TRUE(std::isfinite(sample));
    EXPECT_EQ("FPS: 37.5", f.text->text());
}

TEST(FrameCounterWidget, FormatsAtMostTwoDecimalsWithoutPaddingZeros)
{
    struct Case
    {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {60.0f, "60"}, {59.999f, "60"}, {48.6666f, "48.67"}, {37.5f, "37.5"},
        {0.5f, ".5"},  {0.004f, ""},    {0.0f, ""},          {120.05f, "120.05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, FrameCounterWidget::FormatAverage(c.value)) << c.value;
}
