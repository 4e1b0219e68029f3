/*
 * Checks the fades of a widget that drives a canvas group's alpha, a background image's colour and
 * the active state of their shared object. A fade in activates the object at once, a fade out
 * deactivates it at the end, and both reach their final state before the callback runs. Asking for
 * NOTHING hides at once and drops the callback. The tests step the world in fixed frames to look
 * at a fade before, during and after its 100 ms.
 */
#include "template/scenes/FadeWidget.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

using VQGameplay::FadeWidget;

namespace {

// About 16.7 ms, so a fade of 100 ms takes six frames.
constexpr float FRAME = 1.0f / 60.0f;

class FadeWidgetTest : public ::testing::Test
{
protected:
    // A widget of 100 ms fades, created inactive so tests can ask for a fade before its first frame.
    FadeWidget* MakeWidget(FadeWidget::FadeAction onStart = FadeWidget::FadeAction::NOTHING)
    {
        go = engine::GameObject::Create("Fade");
        go->SetActive(false);
        group = go->AddComponent<engine::CanvasGroup>();
        image = go->AddComponent<engine::Image>();
        FadeWidget* widget = go->AddComponent<FadeWidget>();
        widget->SetFadeTimeMs(100);
        widget->SetFadeActionOnStart(onStart);
        widget->SetBackgroundImage(image);
        // Opaque black when shown and transparent when hidden, so the image's alpha should end
        // equal to the group's.
        widget->SetColors(engine::Color(0, 0, 0, 1), engine::Color(0, 0, 0, 0));
        return widget;
    }

    engine::World world;
    engine::GameObject* go = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(FadeWidgetTest, FadeInEndsActiveAndOpaque)
{
    FadeWidget* widget = MakeWidget();
    bool done = false;
    // The checks inside the callback prove the order: the final state is in place when it runs.
    // The flag makes sure that they ran at all.
    widget->Fade(FadeWidget::FadeAction::FADE_IN, [&] {
        done = true;
        EXPECT_TRUE(go->activeSelf());
        EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    });
    EXPECT_TRUE(go->activeSelf());
    // Three frames are 50 ms, about halfway, so the alpha has to lie strictly between its ends.
    world.StepFrames(3, FRAME);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    EXPECT_FALSE(done);
    world.StepFrames(10, FRAME);
    EXPECT_TRUE(done) << "a fade asked for before the first frame is not cancelled by the start action";
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
}

TEST_F(FadeWidgetTest, FadeOutHidesBeforeTheCallback)
{
    FadeWidget* widget = MakeWidget();
    go->SetActive(true);
    bool done = false;
    widget->Fade(FadeWidget::FadeAction::FADE_OUT, [&] {
        done = true;
        // The object is already inactive here, so a callback must not count on it to run anything
        // further.
        EXPECT_FALSE(go->activeSelf());
        EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    });
    world.StepFrames(10, FRAME);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
}

TEST_F(FadeWidgetTest, NothingHidesAtOnceWithoutCallback)
{
    FadeWidget* widget = MakeWidget();
    go->SetActive(true);
    // Starts from full alpha, so that the 0 below is the result of the call and not the state
    // before it.
    group->SetAlpha(1.0f);
    bool called = false;
    widget->Fade(FadeWidget::FadeAction::NOTHING, [&] { called = true; });
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    world.StepFrames(10, FRAME);
    EXPECT_FALSE(called);
}

TEST_F(FadeWidgetTest, ANewFadeStopsTheRunningOne)
{
    FadeWidget* widget = MakeWidget();
    int firstCalls = 0;
    widget->Fade(FadeWidget::FadeAction::FADE_IN, [&] { ++firstCalls; });
    // Only 33 ms in, so the first fade is still running when the second is asked for.
    world.StepFrames(2, FRAME);
    bool second = false;
    // The last argument overrides the 100 ms set on the widget; with 0 the callback runs inside
    // the call itself.
    widget->Fade(
        FadeWidget::FadeAction::FADE_IN, [&] { second = true; }, engine::Ease::UNSET, 0);
    EXPECT_TRUE(second) << "a zero-length fade ends at once";
    world.StepFrames(10, FRAME);
    // The ten further frames would have been enough for the first fade to end, so its callback was
    // dropped and not merely late.
    EXPECT_EQ(firstCalls, 0);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(FadeWidgetTest, RunsItsStartActionOnItsFirstFrame)
{
    MakeWidget(FadeWidget::FadeAction::FADE_IN);
    go->SetActive(true);
    // No test code calls Fade here. Twelve frames leave room for the start on the first frame and
    // the six frames of the fade.
    world.StepFrames(12, FRAME);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(go->activeSelf());
}

} // namespace
