/*
 * Presses a full-screen button through the input system and counts the click sounds that
 * AudioAutoButton requests, with effects on, with effects off and with the opt-out tag.
 */
#include "AudioRun.h"
#include "services/UiPress.h"

#include "services/audio/AudioAutoButton.h"

using services_test::AudioRun;
using VQAudio::AudioAutoButton;

namespace {

class AudioAutoButtonTest : public AudioRun
{
protected:
    // Counts the matching one-shots on channel 2 in the whole request log. The total is
    // cumulative, so a count that stays at 1 means the latest press was silent.
    int Clicks()
    {
        const auto& auto_ = audio().GetAudioSoundList().AutoButton.audioClip;
        int count = 0;
        for (const auto& request : audio().GetRequests())
            count += request.clip.audioClip == auto_ && request.oneShot && request.channel == 2 ? 1 : 0;
        return count;
    }
    // Makes the fixed point used by PressCentre the real centre.
    ScreenSize screen{800, 600};
};

} // namespace

TEST_F(AudioAutoButtonTest, APressOnAControlClicksUnlessItIsTaggedOrEffectsAreOff)
{
    bootstrap->gameObject()->AddComponent<AudioAutoButton>();
    Step();
    engine::Button* button = services_test::MakeFullScreenButton();
    Step();
    services_test::PressCentre(*world, services_test::FRAME);
    EXPECT_EQ(Clicks(), 1);

    audio().SetSFXEnabled(false);
    services_test::PressCentre(*world, services_test::FRAME);
    EXPECT_EQ(Clicks(), 1);
    audio().SetSFXEnabled(true);

    button->gameObject()->SetTag(AudioAutoButton::DONT_TRIGGER_TAG);
    services_test::PressCentre(*world, services_test::FRAME);
    EXPECT_EQ(Clicks(), 1);
}
