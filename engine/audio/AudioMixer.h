#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/ScriptableObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixerGroup;
class AudioMixerSnapshot;
class World;

// A group as content defines it: "parent" names a group defined earlier
// (empty only for the first, the master); "volume" in decibels is where the
// group starts and what snapshots that leave it out hold it at.
struct AudioMixerGroupSettings
{
    std::string name;
    std::string parent;
    float volume = 0.0f;

    static void Reflect(TypeBuilder<AudioMixerGroupSettings>& type);
};

// A volume that game code may set by name (SetFloat): the named group's.
struct AudioMixerExposedParameter
{
    std::string name;
    std::string group;

    static void Reflect(TypeBuilder<AudioMixerExposedParameter>& type);
};

struct AudioMixerSnapshotVolume
{
    std::string group;
    float volume = 0.0f; // decibels

    static void Reflect(TypeBuilder<AudioMixerSnapshotVolume>& type);
};

// Groups left out of "volumes" keep their settings' volume in the snapshot.
struct AudioMixerSnapshotSettings
{
    std::string name;
    std::vector<AudioMixerSnapshotVolume> volumes;

    static void Reflect(TypeBuilder<AudioMixerSnapshotSettings>& type);
};

// A tree of groups that sources route into, exposed volume parameters, and
// snapshots of group volumes. A data asset:
//
//   {"asset": "engine::AudioMixer", "fields": {
//     "m_groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"},
//                  {"name": "SFX", "parent": "Master"}],
//     "m_exposedParameters": [{"name": "MusicVolume", "group": "Music"}],
//     "m_snapshots": [{"name": "All"},
//                     {"name": "None", "volumes": [{"group": "Master", "volume": -80}]}],
//     "m_startSnapshot": "All"}}
//
// Content refers to groups and snapshots by name with the mixer (an audio
// source's m_outputMixer and m_outputGroup). Names are unique per kind; a
// mixer that breaks a rule is a ContentError. Main thread only.
class AudioMixer : public ScriptableObject
{
public:
    AudioMixer();
    ~AudioMixer() override;

    // A mixer from code; null with `error` set when the settings break a rule.
    static std::shared_ptr<AudioMixer> Create(std::string name, std::vector<AudioMixerGroupSettings> groups,
                                              std::vector<AudioMixerExposedParameter> exposed,
                                              std::vector<AudioMixerSnapshotSettings> snapshots,
                                              std::string* error = nullptr);

    // Groups whose path ("Master/Music") contains `subPath`, in definition
    // order; every group for an empty one.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return m_groupObjects; }
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(std::string_view name) const;
    // The snapshot last transitioned to (the start snapshot at first); may be null.
    AudioMixerSnapshot* currentSnapshot() const { return m_current; }

    // Exposed parameters, in decibels. A set value holds against snapshots
    // until ClearFloat. False for an unknown name.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    bool ClearFloat(std::string_view name);

    // What AudioMixerSnapshot::TransitionTo does.
    void TransitionTo(AudioMixerSnapshot& snapshot, float seconds);
    bool transitioning() const { return m_duration > 0.0f; }
    // Moves every mixer that transitions in `world` on by `seconds`.
    static void AdvanceTransitions(World* world, float seconds);

    void OnEnable() override;

    static void Reflect(TypeBuilder<AudioMixer>& type);

private:
    // Builds the groups and snapshots from the settings fields; on a broken
    // rule sets `where` (a field path) and `error` and returns false.
    bool Build(std::string& where, std::string* error);
    void Advance(float seconds);
    void ApplyTransition(float t);
    int GroupIndex(std::string_view name) const;
    int ParameterIndex(std::string_view name) const;
    void Detach();

    std::vector<AudioMixerGroupSettings> m_groups;
    std::vector<AudioMixerExposedParameter> m_exposedParameters;
    std::vector<AudioMixerSnapshotSettings> m_snapshots;
    std::string m_startSnapshot;

    std::vector<std::shared_ptr<AudioMixerGroup>> m_groupObjects;
    std::vector<std::shared_ptr<AudioMixerSnapshot>> m_snapshotObjects;
    std::vector<int> m_parameterGroups; // group index per exposed parameter
    std::vector<bool> m_overridden;     // per group: an exposed value holds it
    AudioMixerSnapshot* m_current = nullptr;
    std::vector<float> m_from; // per group, at the transition's start
    float m_elapsed = 0.0f;
    float m_duration = 0.0f; // 0 when no transition runs
    World* m_transitionWorld = nullptr;
};

} // namespace engine
