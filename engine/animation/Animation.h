#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The simple clip player (component type "engine::Animation"; fields
// "m_clips", "m_defaultClip", "m_playAutomatically"): one clip at a time,
// in scaled time, without blending. Every clip keeps its own time: a clip
// that is played again goes on from there, Rewind sets times back to the
// start, and a clip without loop stops (and rewinds) at its end.
class Animation : public Behaviour
{
public:
    Animation();
    ~Animation() override;

    const std::vector<AnimationClip>& clips() const { return m_clips; }
    // For clips built in code; stops playback.
    void SetClips(std::vector<AnimationClip> clips, std::string defaultClip = {});
    bool HasClip(std::string_view name) const;

    // Plays the default clip (`m_defaultClip`, else the first). False when
    // there is none.
    bool Play();
    // Plays the named clip, stopping any other. False when there is no such clip.
    bool Play(std::string_view name);
    // Stops and rewinds every clip.
    void Stop();
    // Every clip back to its start; a playing clip goes on from there.
    void Rewind();
    void Rewind(std::string_view name);

    bool isPlaying() const { return m_playing >= 0; }
    bool IsPlaying(std::string_view name) const;
    // Seconds into the named clip, 0 when unknown.
    float GetTime(std::string_view name) const;

    // Advances the playing clip by `deltaTime` seconds; the animation phase
    // calls it.
    void Advance(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Animation>& type);

private:
    int Find(std::string_view name) const;
    void Begin(int clip);
    // Sorts events, sizes the clock list and logs broken clips.
    void Prepare();

    std::vector<AnimationClip> m_clips;
    std::string m_defaultClip;
    bool m_playAutomatically = true;

    std::vector<float> m_times; // per clip, seconds played
    int m_playing = -1;
    uint32_t m_entry = 0;
    // The next step is the first of this entry: events at its start time fire.
    bool m_firstStep = false;
    ClipPlayer m_player;
};

} // namespace engine
