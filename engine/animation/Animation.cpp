/*
 * Plays one clip of a list at a time and keeps a separate clock for each. Begin binds the player
 * to a clip; each Advance then moves that clip's clock, applies the pose and sends the events
 * crossed on the way. An event handler may call back into this component or destroy it, so
 * starting, stopping or replacing clips bumps m_entry, which Advance compares to notice the
 * change. m_times must match m_clips in size, which Prepare restores.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Animation::Animation() = default;

Animation::~Animation()
{
    // Removal is skipped when no world or animation system is found, so the destructor can run
    // without either.
    if (World* world = World::TryCurrent())
    {
        if (auto* system = world->FindSystem<AnimationSystem>())
            system->Remove(this);
    }
}

void Animation::SetClips(std::vector<AnimationClip> clips, std::string defaultClip)
{
    m_clips = std::move(clips);
    m_defaultClip = std::move(defaultClip);
    m_playing = -1;
    ++m_entry;
    // The player was bound to an element of the old list, so that binding has to go.
    m_player.Clear();
    Prepare();
}

int Animation::Find(std::string_view name) const
{
    for (size_t i = 0; i < m_clips.size(); ++i)
    {
        if (m_clips[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

bool Animation::HasClip(std::string_view name) const
{
    return Find(name) >= 0;
}

bool Animation::Play()
{
    if (m_clips.empty())
        return false;
    const int index = m_defaultClip.empty() ? 0 : Find(m_defaultClip);
    // A default name that matches no clip gives false without a log line, unlike Play with a name.
    if (index < 0)
        return false;
    Begin(index);
    return true;
}

bool Animation::Play(std::string_view name)
{
    const int index = Find(name);
    if (index < 0)
    {
        Log::Warning("Animation.Play(\"" + std::string(name) + "\"): no such clip on \"" +
                         (gameObject() != nullptr ? gameObject()->name() : std::string()) + "\"",
                     this);
        return false;
    }
    Begin(index);
    return true;
}

void Animation::Begin(int clip)
{
    // Playing the clip that already runs changes nothing: its clock goes on and its entry stays
    // the same.
    if (m_playing == clip)
        return;
    // Advance indexes m_times without a check, so the sizes must agree before a clip starts.
    // Prepare zeroes every clock, hence the test.
    if (m_times.size() != m_clips.size())
        Prepare();
    m_playing = clip;
    ++m_entry;
    m_firstStep = true;
    m_player.Bind(&m_clips[static_cast<size_t>(clip)], transform());
}

void Animation::Stop()
{
    m_playing = -1;
    ++m_entry;
    m_player.Clear();
    Rewind();
}

void Animation::Rewind()
{
    if (m_times.size() != m_clips.size())
        Prepare();
    for (float& time : m_times)
        time = 0.0f;
    m_firstStep = true;
}

void Animation::Rewind(std::string_view name)
{
    if (const int index = Find(name); index >= 0 && static_cast<size_t>(index) < m_times.size())
    {
        m_times[static_cast<size_t>(index)] = 0.0f;
        // Rewinding another clip must not cancel a first step that is still due.
        m_firstStep = m_firstStep || index == m_playing;
    }
}

bool Animation::IsPlaying(std::string_view name) const
{
    return m_playing >= 0 && m_clips[static_cast<size_t>(m_playing)].name == name;
}

float Animation::GetTime(std::string_view name) const
{
    const int index = Find(name);
    // This is the raw clock, not wrapped: a looping 2 s clip played for 5 s gives 5, not 1.
    return index >= 0 && static_cast<size_t>(index) < m_times.size() ? m_times[static_cast<size_t>(index)]
                                                                     : 0.0f;
}

void Animation::Advance(float deltaTime)
{
    if (m_playing < 0)
        return;
    const AnimationClip& clip = m_clips[static_cast<size_t>(m_playing)];
    float& time = m_times[static_cast<size_t>(m_playing)];
    const float from = time;
    // A negative or NaN delta adds nothing. At speed 1.5, a delta of 0.1 s adds 0.15 s.
    time += deltaTime > 0.0f ? deltaTime * clip.speed : 0.0f;
    const float to = time;
    m_player.Apply(clip.LocalTime(to), 1.0f);

    const bool includeFrom = m_firstStep;
    // Cleared before the events go out, so that a Rewind from a handler can set it again for the
    // next step.
    m_firstStep = false;
    const uint32_t entry = m_entry;
    const Ref<Animation> self(this);
    const Ref<GameObject> owner(gameObject());
    const bool carriedOn =
        ClipPlayer::CrossEvents(clip, from, to, includeFrom, [&](const AnimationEvent& event) {
            if (GameObject* target = owner.Get())
                AnimationEvents::Send(*target, event);
            // self is tested first, because the members may be read only while the component
            // lives.
            return self && m_entry == entry && isActiveAndEnabled();
        });
    // carriedOn comes first because clip and time refer into vectors that a handler may have
    // replaced through SetClips. For a 2 s clip without loop, a step from 1.9 to 2.05 applies the
    // pose at 2, sends the events, then stops with the clock at 0.
    if (carriedOn && !clip.loop && to >= clip.length)
    {
        m_playing = -1;
        ++m_entry;
        time = 0.0f;
    }
}

void Animation::Awake()
{
    Prepare();
}

void Animation::Prepare()
{
    m_times.assign(m_clips.size(), 0.0f);
    for (AnimationClip& clip : m_clips)
    {
        clip.SortEvents();
        std::string where;
        const std::string problem = clip.Check(where);
        // A broken clip is only logged and stays in the list, so it can still be played.
        if (!problem.empty())
        {
            Log::Error("Animation on \"" + (gameObject() != nullptr ? gameObject()->name() : std::string()) +
                           "\": clip \"" + clip.name + "\"" + where + ": " + problem,
                       this);
        }
    }
}

void Animation::OnEnable()
{
    World::Current().System<AnimationSystem>().Add(this);
    // OnDisable leaves m_playing and the clocks alone, so a component enabled again in mid-clip
    // goes on from there instead of starting the default clip.
    if (m_playAutomatically && m_playing < 0)
        Play();
}

void Animation::OnDisable()
{
    if (World* world = World::TryCurrent())
    {
        if (auto* system = world->FindSystem<AnimationSystem>())
            system->Remove(this);
    }
}

void Animation::Reflect(TypeBuilder<Animation>& type)
{
    type.Base<Behaviour>();
    type.Field("m_clips", &Animation::m_clips);
    type.Field("m_defaultClip", &Animation::m_defaultClip);
    type.Field("m_playAutomatically", &Animation::m_playAutomatically);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Animation);
