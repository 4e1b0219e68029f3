/*
 * Checks the sounds and the sound toggle of the settings pop-up on a template without an animator,
 * so a close finishes within one step. Play counts add up over a test, so each expected number
 * includes the earlier plays.
 */
#include "template/scenes/PopUpSettings.h"

#include "PopUpWorld.h"
#include "services/facade/GantryAudioAccess.h"
#include "template/scenes/SettingsButton.h"

using VQUserInterface::PopUpSettings;
using namespace economy_test;
using namespace popup_test;

namespace {

using PopUpSettingsTest = EconomyWorld;

TEST_F(PopUpSettingsTest, StartsWithThePositiveSoundAndTogglesSoundEffects)
{
    PopUpSettings* popup =
        VQCore::UI::PopUpBase::ShowPopup<PopUpSettings>(PopUpModel<PopUpSettings>("Settings"));
    ASSERT_NE(popup, nullptr);
    Step();
    EXPECT_EQ(Played("ButtonPositive"), 1);
    VQAudio::AudioManager& audio = Gantry::Audio()->GetAudioManager();
    // Switching effects off plays the negative sound; switching them on again raises the positive
    // count from 1, left by the opening, to 2.
    popup->OnSoundTogglePressed();
    EXPECT_FALSE(audio.SFXEnabled());
    EXPECT_EQ(Played("ButtonNegative"), 1);
    popup->OnSoundTogglePressed();
    EXPECT_TRUE(audio.SFXEnabled());
    EXPECT_EQ(Played("ButtonPositive"), 2);
}

TEST_F(PopUpSettingsTest, CloseStartsTheNegativeSoundTwice)
{
    engine::Ref<PopUpSettings> popup =
        VQCore::UI::PopUpBase::ShowPopup<PopUpSettings>(PopUpModel<PopUpSettings>("Settings"));
    // Pressed before any step has run; this single press accounts for both negative plays counted
    // below.
    popup->OnClosePressed();
    Step();
    EXPECT_FALSE(popup);
    EXPECT_EQ(Played("ButtonNegative"), 2);
}

TEST_F(PopUpSettingsTest, TheSettingsButtonWithoutTemplateShowsNothing)
{
    engine::GameObject::Create("Settings")->AddComponent<VQUserInterface::SettingsButton>()->OnPress();
    Step();
    EXPECT_EQ(VQCore::UI::PopUpBase::NumPopupsActive(), 0);
}

} // namespace
