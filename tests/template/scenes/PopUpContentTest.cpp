/*
 * Shows pop-ups by template path from the mounted content directory, so the authored objects,
 * components and animation states are what gets exercised. The two slide tests share one helper
 * that follows a pop-up from showing to destruction; the others look at hidden rows and at the
 * full-screen fade. Pop-ups that must disappear during a test are held in an engine::Ref, which
 * turns false once its object is gone.
 */
#include "PopUpWorld.h"
#include "engine/content/ContentDatabase.h"
#include "engine/ui/CanvasGroup.h"
#include "template/economy/OfflineEarningsPopUp.h"
#include "template/scenes/PopUpFullScreenFade.h"
#include "template/scenes/PopUpSettings.h"

using VQCore::UI::PopUpBase;
using namespace economy_test;

namespace {

class PopUpContent : public EconomyWorld
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the mount below dereferences `world`.
        EconomyWorld::SetUp();
        engine::ContentDatabase::Mount(*world, GRONDAL_SOURCE_DIR "/content");
    }

    // Shows the template, lets its intro play, closes it and lets its outro play.
    template <class T> void IntroAndOutro(const char* path)
    {
        engine::Ref<T> popup = PopUpBase::ShowPopup<T>(path);
        ASSERT_TRUE(popup) << path;
        auto* group = popup->template GetComponent<engine::CanvasGroup>();
        ASSERT_NE(group, nullptr) << path;
        auto* animator = popup->template GetComponent<VQCore::UIAnimator>();
        ASSERT_NE(animator, nullptr) << path;
        EXPECT_TRUE(animator->HasState(PopUpBase::ANIM_OUTRO)) << path;
        StepSeconds(0.5f);
        EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << path << ": faded in";
        popup->Close(false);
        // These two steps bracket the outro: it must still be running after 0.1 s and be over,
        // with the pop-up destroyed, by 0.4 s.
        StepSeconds(0.1f);
        EXPECT_TRUE(popup) << path << ": the outro plays";
        // `group` is a raw pointer into the pop-up, so its alpha has to be read before the step
        // that destroys it.
        EXPECT_LT(group->alpha(), 1.0f) << path << ": fading out";
        StepSeconds(0.3f);
        EXPECT_FALSE(popup) << path;
    }
};

TEST_F(PopUpContent, TheSettingsPopUpFadesAndSlides)
{
    IntroAndOutro<VQUserInterface::PopUpSettings>(VQUserInterface::PopUpSettings::PATH);
}

TEST_F(PopUpContent, TheOfflineEarningsPopUpFadesAndSlides)
{
    IntroAndOutro<VQGameplay::OfflineEarningsPopUp>(VQGameplay::OfflineEarningsPopUp::PATH);
}

TEST_F(PopUpContent, TheSettingsPopUpHidesWhatThisDeviceLacks)
{
    auto* popup = PopUpBase::ShowPopup<VQUserInterface::PopUpSettings>(VQUserInterface::PopUpSettings::PATH);
    ASSERT_NE(popup, nullptr);
    Step();
    EXPECT_FALSE(popup->transform()->Find("Panel/HapticsRow")->gameObject()->activeSelf())
        << "no haptics here";
    EXPECT_FALSE(popup->transform()->Find("Panel/FeedbackButton")->gameObject()->activeSelf());
    EXPECT_TRUE(popup->transform()->Find("Panel/CloseButton")->gameObject()->activeSelf());
}

TEST_F(PopUpContent, TheFullScreenFadeFadesAndCloses)
{
    engine::Ref<VQGameplay::PopUpFullScreenFade> fade =
        PopUpBase::ShowPopup<VQGameplay::PopUpFullScreenFade>(VQGameplay::PopUpFullScreenFade::PATH);
    ASSERT_TRUE(fade);
    bool middle = false;
    fade->DoFade([&] {
        middle = true;
        // Checked inside the callback because full opacity holds only at the turn between fading
        // in and fading out.
        EXPECT_FLOAT_EQ(fade->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    });
    StepSeconds(1.0f);
    EXPECT_TRUE(middle);
    EXPECT_FALSE(fade);
}

} // namespace
