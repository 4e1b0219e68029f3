#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "services/audio/AudioManager.h"
#include "services/audio/AudioSoundListAsset.h"

#include <memory>
#include <optional>
#include <string>

namespace VQAudio::Interface {

// The audio set-up the start-up component hands the audio manager: the mixer (groups in the order
// master, music, effects), the names of its four snapshots and the sound list, all set in content.
class AudioInterface : public engine::Behaviour, public AudioManager::IDelegate
{
public:
    std::shared_ptr<engine::AudioMixer> GetAudioMixer() const override { return m_audioMixer; }
    std::shared_ptr<engine::AudioMixerSnapshot> GetAllSnapshot() const override;
    std::shared_ptr<engine::AudioMixerSnapshot> GetNoneSnapshot() const override;
    std::shared_ptr<engine::AudioMixerSnapshot> GetMusicSnapshot() const override;
    std::shared_ptr<engine::AudioMixerSnapshot> GetSFXSnapshot() const override;
    const AudioSoundList* GetAudioSoundList() const override;

    // Whether the start-up component starts the sound list's MusicMain, looping, on the music
    // channel when the first frame begins.
    bool playMusicOnStart() const { return m_playMusicOnStart; }

    // Set-up from code (tests).
    void SetAudioMixer(std::shared_ptr<engine::AudioMixer> mixer) { m_audioMixer = std::move(mixer); }
    void SetSnapshotNames(std::string all, std::string none, std::string music, std::string sfx);
    void SetAudioSoundList(std::shared_ptr<AudioSoundListAsset> soundList);

    static void Reflect(engine::TypeBuilder<AudioInterface>& type);

private:
    std::shared_ptr<engine::AudioMixerSnapshot> Snapshot(const std::string& name) const;

    std::shared_ptr<engine::AudioMixer> m_audioMixer;
    std::string m_allSnapshot = "All";
    std::string m_noneSnapshot = "None";
    std::string m_musicSnapshot = "Music";
    std::string m_sfxSnapshot = "SFX";
    std::shared_ptr<AudioSoundListAsset> m_audioSoundList;
    bool m_playMusicOnStart = false;
    mutable std::optional<AudioSoundList> m_soundList;
};

} // namespace VQAudio::Interface
