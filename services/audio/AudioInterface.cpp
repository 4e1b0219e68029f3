/*
 * Holds the audio set-up filled from content and answers the audio manager's questions about it.
 * Snapshots are stored as names and looked up in the mixer on each request, so a new mixer or name
 * counts from the next call. The sound list is instead read from its asset on first use and
 * cached.
 */
#include "services/audio/AudioInterface.h"

#include "engine/audio/AudioMixer.h"
#include "engine/content/TypeRegistry.h"

namespace VQAudio::Interface {

void AudioInterface::Reflect(engine::TypeBuilder<AudioInterface>& type)
{
    type.Base<engine::Behaviour>();
    // The quoted texts are the keys content uses, so changing one cuts off content written with
    // the old key.
    type.Field("m_audioMixer", &AudioInterface::m_audioMixer);
    type.Field("m_allSnapshot", &AudioInterface::m_allSnapshot);
    type.Field("m_noneSnapshot", &AudioInterface::m_noneSnapshot);
    type.Field("m_musicSnapshot", &AudioInterface::m_musicSnapshot);
    type.Field("m_sfxSnapshot", &AudioInterface::m_sfxSnapshot);
    type.Field("m_audioSoundList", &AudioInterface::m_audioSoundList);
    type.Field("m_playMusicOnStart", &AudioInterface::m_playMusicOnStart);
}

std::shared_ptr<engine::AudioMixerSnapshot> AudioInterface::Snapshot(const std::string& name) const
{
    // Without a mixer the result is null, which the audio manager takes as a reason to keep its
    // current snapshot.
    return m_audioMixer != nullptr ? m_audioMixer->FindSnapshot(name) : nullptr;
}

std::shared_ptr<engine::AudioMixerSnapshot> AudioInterface::GetAllSnapshot() const
{
    return Snapshot(m_allSnapshot);
}

std::shared_ptr<engine::AudioMixerSnapshot> AudioInterface::GetNoneSnapshot() const
{
    return Snapshot(m_noneSnapshot);
}

std::shared_ptr<engine::AudioMixerSnapshot> AudioInterface::GetMusicSnapshot() const
{
    return Snapshot(m_musicSnapshot);
}

std::shared_ptr<engine::AudioMixerSnapshot> AudioInterface::GetSFXSnapshot() const
{
    return Snapshot(m_sfxSnapshot);
}

void AudioInterface::SetSnapshotNames(std::string all, std::string none, std::string music, std::string sfx)
{
    m_allSnapshot = std::move(all);
    m_noneSnapshot = std::move(none);
    m_musicSnapshot = std::move(music);
    m_sfxSnapshot = std::move(sfx);
}

void AudioInterface::SetAudioSoundList(std::shared_ptr<AudioSoundListAsset> soundList)
{
    m_audioSoundList = std::move(soundList);
    // Drops the cached list; otherwise the getter would go on handing out the old asset's sounds.
    m_soundList.reset();
}

const AudioSoundList* AudioInterface::GetAudioSoundList() const
{
    if (m_audioSoundList == nullptr)
        return nullptr;
    if (!m_soundList)
        m_soundList = m_audioSoundList->soundList();
    // Points into the cache, so the result holds only until SetAudioSoundList clears it. The audio
    // manager takes a copy.
    return &*m_soundList;
}

} // namespace VQAudio::Interface

ENGINE_REGISTER_COMPONENT(VQAudio::Interface::AudioInterface);
