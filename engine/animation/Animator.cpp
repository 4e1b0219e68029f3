/*
 * Runs a one-layer state machine over a controller's clips. Play, CrossFade, SetController and
 * OnEnable start a state through Enter, which picks the clip, resets the clock and binds the
 * player. Advance then moves the clock, writes the pose, fires the crossed events and last calls
 * the finished callback. An event may call back into the animator, so Enter and SetController
 * raise m_entry, and Advance compares it to learn that its own entry was replaced. The controller
 * owns the clips; the player only points into them.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cmath>

namespace engine {

Animator::Animator() = default;

Animator::~Animator()
{
    // The system holds a raw pointer to this animator, so it must be gone from the list before the
    // memory is. Removing it again after OnDisable does nothing, and without a current world or
    // system there is no list to leave.
    if (World* world = World::TryCurrent())
    {
        if (auto* system = world->FindSystem<AnimationSystem>())
            system->Remove(this);
    }
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller)
{
    m_controller = std::move(controller);
    m_state = -1;
    m_stateTime = 0.0f;
    m_fadeDuration = 0.0f;
    m_fadeElapsed = 0.0f;
    // Raised even when no new state is entered, so an Advance whose event swapped the controller
    // stops after that event.
    ++m_entry;
    m_onFinished = nullptr;
    // The player points at a clip inside the old controller, which the assignment above may have
    // freed.
    m_player.Clear();
    // On a disabled animator m_state stays -1, and OnEnable enters the default state later.
    if (isActiveAndEnabled() && m_controller != nullptr && m_controller->defaultStateIndex() >= 0)
        Enter(m_controller->defaultStateIndex(), 0.0f, 0.0f);
}

void Animator::SetSpeed(float speed)
{
    m_speed = speed > 0.0f ? speed : 0.0f;
}

bool Animator::HasState(std::string_view name, int layer) const
{
    return (layer == 0 || layer == -1) && m_controller != nullptr && m_controller->FindState(name) >= 0;
}

bool Animator::HasState(int32_t nameHash, int layer) const
{
    if ((layer != 0 && layer != -1) || m_controller == nullptr)
        return false;
    for (const AnimationClip& state : m_controller->states())
    {
        if (StringToHash(state.name) == nameHash)
            return true;
    }
    return false;
}

bool Animator::CheckLayer(int layer, std::string_view operation) const
{
    if (layer == 0 || layer == -1)
        return true;
    Log::Warning("Animator." + std::string(operation) + ": no layer " + std::to_string(layer) + " on \"" +
                     (gameObject() != nullptr ? gameObject()->name() : std::string()) + "\"",
                 this);
    return false;
}

int Animator::ResolveState(std::string_view state, int layer, std::string_view operation) const
{
    if (!CheckLayer(layer, operation))
        return -1;
    // Having no controller is reported like an unknown name, so callers need to test only for a
    // negative index.
    const int index = m_controller != nullptr ? m_controller->FindState(state) : -1;
    if (index < 0)
    {
        Log::Warning("Animator." + std::string(operation) + "(\"" + std::string(state) +
                         "\"): no such state on \"" +
                         (gameObject() != nullptr ? gameObject()->name() : std::string()) + "\"",
                     this);
    }
    return index;
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime)
{
    const int index = ResolveState(state, layer, "Play");
    if (index < 0)
        return false;
    Enter(index, normalizedTime, 0.0f);
    return true;
}

bool Animator::CrossFade(std::string_view state, float durationSeconds, int layer, float normalizedTime)
{
    const int index = ResolveState(state, layer, "CrossFade");
    if (index < 0)
        return false;
    Enter(index, normalizedTime, durationSeconds > 0.0f ? durationSeconds : 0.0f);
    return true;
}

// Needs a controller and a valid index into its states, which the callers check first. The pose is
// not written here: the next Advance does that.
void Animator::Enter(int state, float normalizedTime, float fadeSeconds)
{
    const AnimationClip& clip = m_controller->states()[static_cast<size_t>(state)];
    m_state = state;
    // Turns the fraction into seconds: 0.5 of a 2 second clip starts at 1.0. Negative, NaN and
    // infinite values start at 0, while values above 1 are kept and count as passes already
    // played.
    m_stateTime =
        (normalizedTime > 0.0f && std::isfinite(normalizedTime)) ? normalizedTime * clip.length : 0.0f;
    ++m_entry;
    m_firstStep = true;
    m_onFinished = nullptr;
    m_player.Bind(&clip, transform());
    m_fadeElapsed = 0.0f;
    m_fadeDuration = fadeSeconds;
    // Must follow Bind, which rebuilds the bindings that hold the captured pose. The objects still
    // show the old state's last pose at this point.
    if (fadeSeconds > 0.0f)
        m_player.CaptureFromPose();
}

void Animator::NotifyWhenFinished(std::function<void()> onFinished)
{
    m_onFinished = std::move(onFinished);
    // Ties the callback to the current entry. If that state has already finished, the callback
    // fires in the next Advance that gets past its events, not here.
    m_onFinishedEntry = m_entry;
}

const AnimationClip* Animator::currentState() const
{
    if (m_controller == nullptr || m_state < 0 ||
        static_cast<size_t>(m_state) >= m_controller->states().size())
        return nullptr;
    return &m_controller->states()[static_cast<size_t>(m_state)];
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const
{
    AnimatorStateInfo info;
    const AnimationClip* clip = (layer == 0 || layer == -1) ? currentState() : nullptr;
    if (clip == nullptr)
        return info;
    info.name = clip->name;
    info.nameHash = StringToHash(clip->name);
    info.normalizedTime = normalizedTime();
    info.length = clip->length;
    info.loop = clip->loop;
    info.speed = clip->speed;
    return info;
}

const std::string& Animator::currentStateName() const
{
    // The method returns a reference, so the empty name needs storage that outlives the call.
    static const std::string s_none;
    const AnimationClip* clip = currentState();
    return clip != nullptr ? clip->name : s_none;
}

float Animator::normalizedTime() const
{
    const AnimationClip* clip = currentState();
    return clip != nullptr && clip->length > 0.0f ? m_stateTime / clip->length : 0.0f;
}

bool Animator::IsInTransition(int layer) const
{
    return (layer == 0 || layer == -1) && m_fadeDuration > 0.0f;
}

void Animator::Advance(float deltaTime)
{
    // Held for the whole step: an event may swap the controller.
    const std::shared_ptr<AnimatorController> controller = m_controller;
    const AnimationClip* clip = currentState();
    if (clip == nullptr)
        return;
    // Reflect exposes m_speed directly, so a loaded value can bypass the clamp in SetSpeed.
    const float speed = m_speed > 0.0f ? m_speed : 0.0f;
    const float step = deltaTime > 0.0f ? deltaTime * speed : 0.0f;
    const float from = m_stateTime;
    // The state's own speed moves only the state clock; the fade below runs on animator time. With
    // a frame of 0.1 s, animator speed 2 and state speed 0.5, the state moves 0.1 s and the fade
    // 0.2 s.
    m_stateTime += step * clip->speed;
    if (m_fadeDuration > 0.0f)
    {
        m_fadeElapsed += step;
        if (m_fadeElapsed >= m_fadeDuration)
        {
            m_fadeDuration = 0.0f;
            m_fadeElapsed = 0.0f;
        }
    }
    // The weight is the share of the fade done: 0.2 s into a 0.5 s fade gives 0.4. A fade that
    // ended just above has duration 0 and so gets the full weight 1.
    m_player.Apply(clip->LocalTime(m_stateTime),
                   m_fadeDuration > 0.0f ? m_fadeElapsed / m_fadeDuration : 1.0f);

    // Read and cleared before events fire, because an event that enters a state sets the flag
    // again for that new entry.
    const bool includeFrom = m_firstStep;
    m_firstStep = false;
    const uint32_t entry = m_entry;
    const Ref<Animator> self(this);
    const Ref<GameObject> owner(gameObject());
    const bool carriedOn =
        ClipPlayer::CrossEvents(*clip, from, m_stateTime, includeFrom, [&](const AnimationEvent& event) {
            if (GameObject* target = owner.Get())
                AnimationEvents::Send(*target, event);
            // A call may have played another state, disabled or destroyed us.
            return self && m_entry == entry && isActiveAndEnabled();
        });
    // This animator may be destroyed by now, so no member may be touched on this path. For the
    // same reason the lambda tests self before it reads m_entry.
    if (!carriedOn)
        return;

    if (m_onFinished && m_onFinishedEntry == m_entry && m_fadeDuration <= 0.0f && normalizedTime() >= 1.0f)
    {
        // Taken out first: the callback may play the next state and wait for it.
        std::function<void()> onFinished = std::move(m_onFinished);
        // A moved-from std::function has an unspecified value, so it is cleared explicitly to keep
        // hasPendingNotification correct.
        m_onFinished = nullptr;
        onFinished();
    }
}

int32_t Animator::StringToHash(std::string_view name)
{
    uint32_t hash = 2166136261u;
    for (const char c : name)
    {
        // The cast stops bytes above 127 from being sign-extended where char is signed, so the
        // hash is the same on every platform. The multiplication wraps modulo 2^32 by design.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

void Animator::OnEnable()
{
    World::Current().System<AnimationSystem>().Add(this);
    // Only an animator without a state starts here. One disabled halfway through a state keeps
    // m_state and carries on from its stored time.
    if (m_state < 0 && m_controller != nullptr && m_controller->defaultStateIndex() >= 0)
        Enter(m_controller->defaultStateIndex(), 0.0f, 0.0f);
}

void Animator::OnDisable()
{
    if (World* world = World::TryCurrent())
    {
        if (auto* system = world->FindSystem<AnimationSystem>())
            system->Remove(this);
    }
}

void Animator::Reflect(TypeBuilder<Animator>& type)
{
    type.Base<Behaviour>();
    type.Field("m_controller", &Animator::m_controller);
    type.Field("m_speed", &Animator::m_speed);
    type.Field("m_updateMode", &Animator::m_updateMode);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Animator);
