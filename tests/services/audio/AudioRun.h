/*
 * Gives audio tests a service run with mixer and sound list content loaded from the source tree,
 * plus a helper that synthesises a tone. Boot creates the world first, then its content database,
 * then the AudioInterface that takes the loaded assets, and adds the Bootstrap component last. The
 * accessors go through Gantry::Audio(), so they can be used only once the services are up.
 */
#pragma once

#include "support/ServiceRun.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/Resources.h"
#include "services/audio/AudioInterface.h"
#include "services/facade/GantryAudioAccess.h"

#include <cmath>

namespace services_test {

// A 440 Hz tone at half scale.
inline VQAudio::AudioClipReference Tone(const std::string& name, float seconds = 1.0f, float volume = 1.0f)
{
    // The length is cut to whole samples: 0.5 s gives 24000.
    std::vector<float> samples(static_cast<size_t>(48000 * seconds));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / 48000.0f);
    return {engine::AudioClip::Create(name, 1, 48000, std::move(samples)), volume};
}

// A service run whose start-up component has the shipped mixer and sound list
// (content/resources/Audio/) in its AudioInterface.
class AudioRun : public ServiceRun
{
protected:
    void Boot() override
    {
        world.emplace();
        world->SetContent(std::make_unique<engine::ContentDatabase>(GRONDAL_SOURCE_DIR "/content"));
        engine::GameObject* object = engine::GameObject::Create("Bootstrap");
        auto* audioInterface = object->AddComponent<VQAudio::Interface::AudioInterface>();
        audioInterface->SetAudioMixer(engine::Resources::Load<engine::AudioMixer>("Audio/Mixer"));
        audioInterface->SetAudioSoundList(
            engine::Resources::Load<VQAudio::AudioSoundListAsset>("Audio/SoundList"));
        // Added after the mixer and sound list are set, so they are in place whenever start-up
        // runs.
        bootstrap = object->AddComponent<VQCore::Bootstrap>();
    }

    VQAudio::AudioManager& audio() { return Gantry::Audio()->GetAudioManager(); }
    // Gives "none" when no snapshot is current, so tests can compare names without a null check.
    std::string snapshot() { return audio().currentSnapshot() ? audio().currentSnapshot()->name() : "none"; }
};

} // namespace services_test
