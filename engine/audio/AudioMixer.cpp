/*
 * Turns a mixer's settings into live groups and snapshots, then moves the groups' volumes as
 * snapshots and exposed parameters ask. Build checks the settings in order (groups, parameters,
 * snapshots, start snapshot), because each stage looks up names the earlier ones made. Group
 * indices are the common key: settings, group objects, override flags, fade starts and snapshot
 * volumes all line up by them. A timed TransitionTo puts the mixer on a process-wide list, and
 * AdvanceTransitions steps the listed mixers until their fades end. An exposed parameter that has
 * been set shields its group from all of this until it is cleared.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

namespace {

// Mixers with a running transition. Main thread only, like the mixers.
std::vector<AudioMixer*>& Transitioning()
{
    // Holds raw pointers, so a mixer has to take itself off before it dies; the destructor does.
    static std::vector<AudioMixer*> mixers;
    return mixers;
}

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

} // namespace

void AudioMixerGroupSettings::Reflect(TypeBuilder<AudioMixerGroupSettings>& type)
{
    type.Field("name", &AudioMixerGroupSettings::name);
    type.Field("parent", &AudioMixerGroupSettings::parent);
    type.Field("volume", &AudioMixerGroupSettings::volume);
}

void AudioMixerExposedParameter::Reflect(TypeBuilder<AudioMixerExposedParameter>& type)
{
    type.Field("name", &AudioMixerExposedParameter::name);
    type.Field("group", &AudioMixerExposedParameter::group);
}

void AudioMixerSnapshotVolume::Reflect(TypeBuilder<AudioMixerSnapshotVolume>& type)
{
    type.Field("group", &AudioMixerSnapshotVolume::group);
    type.Field("volume", &AudioMixerSnapshotVolume::volume);
}

void AudioMixerSnapshotSettings::Reflect(TypeBuilder<AudioMixerSnapshotSettings>& type)
{
    type.Field("name", &AudioMixerSnapshotSettings::name);
    type.Field("volumes", &AudioMixerSnapshotSettings::volumes);
}

AudioMixer::AudioMixer() = default;

// Callers may still share groups and snapshots, so their back pointers are cleared first; then the
// mixer leaves the transition list, which would otherwise keep a dangling pointer.
AudioMixer::~AudioMixer()
{
    Detach();
    auto& mixers = Transitioning();
    mixers.erase(std::remove(mixers.begin(), mixers.end(), this), mixers.end());
}

// Severs the back pointers only. A detached group keeps its name, parent and last volume, so its
// gain can still be computed.
void AudioMixer::Detach()
{
    for (const auto& group : m_groupObjects)
        group->m_mixer = nullptr;
    for (const auto& snapshot : m_snapshotObjects)
        snapshot->m_mixer = nullptr;
}

// Runs the same checks as loading from content, but reports through `error`, as in
// "/m_groups/1/parent: no group named ...". It takes no start snapshot, so the first snapshot, if
// there is one, applies.
std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name, std::vector<AudioMixerGroupSettings> groups,
                                               std::vector<AudioMixerExposedParameter> exposed,
                                               std::vector<AudioMixerSnapshotSettings> snapshots,
                                               std::string* error)
{
    auto mixer = std::make_shared<AudioMixer>();
    mixer->SetName(std::move(name));
    mixer->m_groups = std::move(groups);
    mixer->m_exposedParameters = std::move(exposed);
    mixer->m_snapshots = std::move(snapshots);
    std::string where;
    std::string problem;
    if (!mixer->Build(where, &problem))
    {
        if (error != nullptr)
            *error = where + ": " + problem;
        return nullptr;
    }
    return mixer;
}

// Build's path starts at the field, so "/fields" is put in front to make it a path within the
// whole asset.
void AudioMixer::OnEnable()
{
    std::string where;
    std::string error;
    if (!Build(where, &error))
        throw ContentError("audio mixer " + Quoted(name()), "/fields" + where, error);
}

// Can run again on the same mixer: objects from an earlier build are detached and dropped first,
// and exposed values that were set are forgotten.
bool AudioMixer::Build(std::string& where, std::string* error)
{
    Detach();
    m_groupObjects.clear();
    m_snapshotObjects.clear();
    m_parameterGroups.clear();
    // Points into the snapshot list just cleared, so it must not outlive it.
    m_current = nullptr;
    m_duration = 0.0f;
    // Every broken rule leaves through here, dropping what was built so far, so a failed mixer has
    // no groups, snapshots or usable parameters.
    auto fail = [&](std::string path, std::string problem) {
        where = std::move(path);
        if (error != nullptr)
            *error = std::move(problem);
        m_groupObjects.clear();
        m_snapshotObjects.clear();
        m_parameterGroups.clear();
        return false;
    };

    for (size_t i = 0; i < m_groups.size(); ++i)
    {
        const AudioMixerGroupSettings& settings = m_groups[i];
        const std::string path = "/m_groups/" + std::to_string(i);
        if (settings.name.empty())
            return fail(path + "/name", "a group needs a name");
        // GroupIndex sees only the groups built so far, which makes this a test for duplicates and
        // the parent lookup below a test for order. A group naming itself or a later one as parent
        // is refused, so the parent chain cannot form a cycle.
        if (GroupIndex(settings.name) >= 0)
            return fail(path + "/name", "there is already a group named " + Quoted(settings.name));
        auto group = std::make_shared<AudioMixerGroup>();
        group->m_name = settings.name;
        group->m_mixer = this;
        group->m_volume = settings.volume;
        if (i == 0 && !settings.parent.empty())
            return fail(path + "/parent", "the first group is the master and has no parent");
        if (i > 0)
        {
            const int parent = GroupIndex(settings.parent);
            if (parent < 0)
                return fail(path + "/parent", "no group named " + Quoted(settings.parent) +
                                                  " before this one (every group but the first has a parent "
                                                  "defined earlier)");
            group->m_parent = m_groupObjects[static_cast<size_t>(parent)];
        }
        // The parent is complete by now, so its path can be extended: "Master" and "Music" give
        // "Master/Music".
        group->m_path = group->m_parent ? group->m_parent->m_path + "/" + group->m_name : group->m_name;
        m_groupObjects.push_back(std::move(group));
    }
    // Needs its full size before any snapshot is applied, since ApplyTransition reads one flag per
    // group.
    m_overridden.assign(m_groupObjects.size(), false);

    for (size_t i = 0; i < m_exposedParameters.size(); ++i)
    {
        const AudioMixerExposedParameter& parameter = m_exposedParameters[i];
        const std::string path = "/m_exposedParameters/" + std::to_string(i);
        if (parameter.name.empty())
            return fail(path + "/name", "an exposed parameter needs a name");
        for (size_t j = 0; j < i; ++j)
        {
            if (m_exposedParameters[j].name == parameter.name)
                return fail(path + "/name", "there is already a parameter named " + Quoted(parameter.name));
        }
        const int group = GroupIndex(parameter.group);
        if (group < 0)
            return fail(path + "/group", "no group named " + Quoted(parameter.group));
        // Stays parallel to m_exposedParameters: entry i is the group index of parameter i.
        // Several parameters may name the same group.
        m_parameterGroups.push_back(group);
    }

    for (size_t i = 0; i < m_snapshots.size(); ++i)
    {
        const AudioMixerSnapshotSettings& settings = m_snapshots[i];
        const std::string path = "/m_snapshots/" + std::to_string(i);
        if (settings.name.empty())
            return fail(path + "/name", "a snapshot needs a name");
        if (FindSnapshot(settings.name) != nullptr)
            return fail(path + "/name", "there is already a snapshot named " + Quoted(settings.name));
        auto snapshot = std::make_shared<AudioMixerSnapshot>();
        snapshot->m_name = settings.name;
        snapshot->m_mixer = this;
        // Starts from every group's settings volume, so the snapshot has a value for each index;
        // the listed volumes then overwrite theirs. If a group is listed twice, the last entry
        // wins.
        for (const AudioMixerGroupSettings& group : m_groups)
            snapshot->m_volumes.push_back(group.volume);
        for (size_t j = 0; j < settings.volumes.size(); ++j)
        {
            const int group = GroupIndex(settings.volumes[j].group);
            if (group < 0)
                return fail(path + "/volumes/" + std::to_string(j) + "/group",
                            "no group named " + Quoted(settings.volumes[j].group));
            snapshot->m_volumes[static_cast<size_t>(group)] = settings.volumes[j].volume;
        }
        m_snapshotObjects.push_back(std::move(snapshot));
    }

    // Comes last because applying a snapshot needs all groups and flags in place. With no
    // snapshots at all, the groups stay at their settings volumes and m_current stays null.
    if (!m_startSnapshot.empty())
    {
        auto start = FindSnapshot(m_startSnapshot);
        if (start == nullptr)
            return fail("/m_startSnapshot", "no snapshot named " + Quoted(m_startSnapshot));
        TransitionTo(*start, 0.0f);
    }
    else if (!m_snapshotObjects.empty())
    {
        TransitionTo(*m_snapshotObjects.front(), 0.0f);
    }
    return true;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const
{
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    for (const auto& group : m_groupObjects)
    {
        // A plain substring test on the full path, so "Music" finds that group and also everything
        // below it.
        if (group->path().find(subPath) != std::string::npos)
            found.push_back(group);
    }
    return found;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const
{
    const int index = GroupIndex(name);
    return index >= 0 ? m_groupObjects[static_cast<size_t>(index)] : nullptr;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view name) const
{
    for (const auto& snapshot : m_snapshotObjects)
    {
        if (snapshot->name() == name)
            return snapshot;
    }
    return nullptr;
}

int AudioMixer::GroupIndex(std::string_view name) const
{
    for (size_t i = 0; i < m_groupObjects.size(); ++i)
    {
        if (m_groupObjects[i]->name() == name)
            return static_cast<int>(i);
    }
    return -1;
}

int AudioMixer::ParameterIndex(std::string_view name) const
{
    // Counts the resolved parameters, not the configured ones, so before a successful Build every
    // name is unknown.
    for (size_t i = 0; i < m_parameterGroups.size(); ++i)
    {
        if (m_exposedParameters[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// Takes effect at once, even during a fade, and the value is stored as given, without clamping.
bool AudioMixer::SetFloat(std::string_view name, float value)
{
    const int parameter = ParameterIndex(name);
    if (parameter < 0)
        return false;
    const size_t group = static_cast<size_t>(m_parameterGroups[static_cast<size_t>(parameter)]);
    m_overridden[group] = true;
    m_groupObjects[group]->m_volume = value;
    return true;
}

// Reads the group's live volume, so during a fade it returns the value reached so far. An unknown
// name leaves `value` untouched.
bool AudioMixer::GetFloat(std::string_view name, float& value) const
{
    const int parameter = ParameterIndex(name);
    if (parameter < 0)
        return false;
    value = m_groupObjects[static_cast<size_t>(m_parameterGroups[static_cast<size_t>(parameter)])]->volume();
    return true;
}

// Returns the group to the current snapshot's volume, or to its settings volume when no snapshot
// was ever applied. The flag belongs to the group, so this also releases a value set through
// another parameter of the same group.
bool AudioMixer::ClearFloat(std::string_view name)
{
    const int parameter = ParameterIndex(name);
    if (parameter < 0)
        return false;
    const size_t group = static_cast<size_t>(m_parameterGroups[static_cast<size_t>(parameter)]);
    m_overridden[group] = false;
    m_groupObjects[group]->m_volume =
        m_current != nullptr ? m_current->volume(group) : m_groups[group].volume;
    // During a fade the group joins at the point the others have reached, not at the target: from
    // -40 dB to 0 dB, halfway through, it lands on -20 dB.
    if (transitioning())
        ApplyTransition(std::min(1.0f, m_elapsed / m_duration));
    return true;
}

void AudioMixer::TransitionTo(AudioMixerSnapshot& snapshot, float seconds)
{
    // Snapshot volumes are indexed by their own mixer's groups, so a foreign snapshot is ignored.
    // One left from an earlier build has a null mixer and is ignored too, which keeps m_current
    // within this mixer's own list.
    if (snapshot.m_mixer != this)
        return;
    m_current = &snapshot;
    m_from.clear();
    // Starts from the volumes as they are now, so a transition that interrupts another continues
    // without a jump.
    for (const auto& group : m_groupObjects)
        m_from.push_back(group->m_volume);
    m_elapsed = 0.0f;
    auto& mixers = Transitioning();
    // The negated test also sends NaN down the immediate path. Leaving the list here cancels any
    // fade still running.
    if (!(seconds > 0.0f))
    {
        m_duration = 0.0f;
        ApplyTransition(1.0f);
        mixers.erase(std::remove(mixers.begin(), mixers.end(), this), mixers.end());
        return;
    }
    m_duration = seconds;
    m_transitionWorld = World::TryCurrent();
    // Listed once even when a fade is restarted, so one update never advances the mixer twice.
    if (std::find(mixers.begin(), mixers.end(), this) == mixers.end())
        mixers.push_back(this);
}

void AudioMixer::ApplyTransition(float t)
{
    for (size_t i = 0; i < m_groupObjects.size(); ++i)
    {
        if (m_overridden[i])
            continue;
        const float to = m_current->volume(i);
        // The end takes the target itself, free of rounding. Before that, from 0 dB to -80 dB over
        // 2 seconds, 0.5 seconds in gives t = 0.25 and -20 dB.
        m_groupObjects[i]->m_volume = t >= 1.0f ? to : m_from[i] + (to - m_from[i]) * t;
    }
}

// Needs a running transition, since it divides by the duration. Setting that to 0 at the end marks
// the fade as finished, and only after the final volumes are written.
void AudioMixer::Advance(float seconds)
{
    m_elapsed += seconds;
    const float t = std::min(1.0f, m_elapsed / m_duration);
    ApplyTransition(t);
    if (t >= 1.0f)
        m_duration = 0.0f;
}

void AudioMixer::AdvanceTransitions(World* world, float seconds)
{
    auto& mixers = Transitioning();
    for (AudioMixer* mixer : std::vector<AudioMixer*>(mixers))
    {
        // A fade moves only with the world that was current when it began; updates of other worlds
        // leave it where it is.
        if (mixer->m_transitionWorld == world)
            mixer->Advance(seconds);
    }
    // Drops the mixers whose fade has just ended, whichever world they belong to.
    mixers.erase(std::remove_if(mixers.begin(), mixers.end(),
                                [](AudioMixer* mixer) { return !mixer->transitioning(); }),
                 mixers.end());
}

void AudioMixer::Reflect(TypeBuilder<AudioMixer>& type)
{
    // These names are the JSON keys in content and also the first part of the paths Build reports,
    // so the two must change together.
    type.Base<ScriptableObject>();
    type.Field("m_groups", &AudioMixer::m_groups);
    type.Field("m_exposedParameters", &AudioMixer::m_exposedParameters);
    type.Field("m_snapshots", &AudioMixer::m_snapshots);
    type.Field("m_startSnapshot", &AudioMixer::m_startSnapshot);
}

} // namespace engine

ENGINE_REGISTER_RECORD(engine::AudioMixerGroupSettings);
ENGINE_REGISTER_RECORD(engine::AudioMixerExposedParameter);
ENGINE_REGISTER_RECORD(engine::AudioMixerSnapshotVolume);
ENGINE_REGISTER_RECORD(engine::AudioMixerSnapshotSettings);
ENGINE_REGISTER_ASSET(engine::AudioMixer);
