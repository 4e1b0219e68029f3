/*
 * Runs the full-screen fade on a template built in code, whose half-second FadeIn and FadeOut
 * states make the callback times known. Each test steps past a chosen part of the fade, then
 * checks which callbacks ran and whether the pop-up is gone.
 */
#include "template/scenes/PopUpFullScreenFade.h"

#include "PopUpWorld.h"

using VQGameplay::PopUpFullScreenFade;
using namespace economy_test;
using namespace popup_test;

namespace {

class PopUpFullScreenFadeTest : public EconomyWorld
{
protected:
    PopUpFullScreenFade* Show()
    {
        return VQCore::UI::PopUpBase::ShowPopup<PopUpFullScreenFade>(
            PopUpModel<PopUpFullScreenFade>("Fade", {{"Idle", 1.0f}, {"FadeIn", 0.5f}, {"FadeOut", 0.5f}}));
    }
};

TEST_F(PopUpFullScreenFadeTest, FadesInCallsBackFadesOutAndCloses)
{
    std::vector<std::string> calls;
    engine::Ref<PopUpFullScreenFade> fade = Show();
    fade->DoFade([&] { calls.push_back("faded in"); }, [&] { calls.push_back("finished"); });
    EXPECT_TRUE(fade->IsFading());
    // 0.6 s is past the 0.5 s fade-in but short of the full second; the next 0.6 s brings the
    // total to 1.2 s, past both halves.
    StepSeconds(0.6f);
    EXPECT_EQ(calls, (std::vector<std::string>{"faded in"}));
    StepSeconds(0.6f);
    EXPECT_EQ(calls, (std::vector<std::string>{"faded in", "finished"}));
    Step();
    EXPECT_FALSE(fade);
    EXPECT_EQ(VQCore::UI::PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUpFullScreenFadeTest, ASecondFadeWhileFadingIsIgnored)
{
    int first = 0;
    int second = 0;
    PopUpFullScreenFade* fade = Show();
    fade->DoFade([&] { ++first; });
    // Halfway through the 0.5 s fade-in, so the second request arrives while the first is still
    // running.
    StepSeconds(0.25f);
    fade->DoFade([&] { ++second; }, [&] { ++second; });
    StepSeconds(1.5f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(PopUpFullScreenFadeTest, DownFadeWithoutCloseDestroysQuietly)
{
    engine::Ref<PopUpFullScreenFade> fade = Show();
    bool called = false;
    // Passing false still destroys the pop-up after the fade, but without the ButtonNegative
    // sound.
    fade->DoDownFade([&] { called = true; }, false);
    StepSeconds(0.75f);
    EXPECT_TRUE(called);
    EXPECT_FALSE(fade);
    EXPECT_EQ(Played("ButtonNegative"), 0);
}

} // namespace
