/*
 * Owns the audio service and installs it as Gantry's sound accessor if there is none yet; game
 * code borrows it by reference.
 */
#pragma once

#include "services/audio/AudioManager.h"
#include "services/facade/Gantry.h"

#include <memory>

// Sound for game code; wraps the audio service.
class Gantry::AudioAccess
{
public:
    explicit AudioAccess(std::unique_ptr<VQAudio::AudioManager> manager) : m_audioManager(std::move(manager))
    {}
    static bool Initialise(std::unique_ptr<VQAudio::AudioManager> manager)
    {
        // Refusing null here lets GetAudioManager dereference without a check.
        if (Gantry::Audio() != nullptr || !manager)
        {
            return false;
        }
        return Gantry::Install(std::make_unique<AudioAccess>(std::move(manager)));
    }

    VQAudio::AudioManager& GetAudioManager() const { return *m_audioManager; }

private:
    std::unique_ptr<VQAudio::AudioManager> m_audioManager;
};
