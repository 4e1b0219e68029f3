/*
 * Presses the sound toggle widget twice and checks the audio settings, the on and off objects and
 * the events delivered.
 */
#include "AudioRun.h"

#include "services/audio/SoundToggleWidget.h"

using services_test::AudioRun;

using SoundToggleWidgetTest = AudioRun;

TEST_F(SoundToggleWidgetTest, APressTurnsMusicAndEffectsToTheOppositeOfTheMusicSetting)
{
    audio().SetSFXEnabled(false); // music on, effects off
    // Drops what the set-up delivered, so the count below covers the first press alone.
    Delivered().Clear();
    engine::GameObject* on = engine::GameObject::Create("On");
    engine::GameObject* off = engine::GameObject::Create("Off");
    engine::GameObject* go = engine::GameObject::Create("Toggle");
    // Inactive until SetObjects has run, so the widget is not live without its two objects.
    go->SetActive(false);
    auto* widget = go->AddComponent<VQAudio::SoundToggleWidget>();
    widget->SetObjects(on, off);
    go->SetActive(true);
    Step();
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());

    // Effects are already off and stay off: they take the new music value instead of flipping.
    widget->OnMusicTooglePressed();
    EXPECT_FALSE(audio().MusicEnabled());
    EXPECT_FALSE(audio().SFXEnabled());
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_EQ(Delivered().GetEvents().size(), 2u); // one event per setting

    widget->OnMusicTooglePressed();
    EXPECT_TRUE(audio().MusicEnabled());
    EXPECT_TRUE(audio().SFXEnabled());
    EXPECT_TRUE(on->activeSelf());
}
