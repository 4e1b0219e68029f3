#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// What an animator is playing on a layer.
struct AnimatorStateInfo
{
    // Empty when nothing plays.
    std::string name;
    int32_t nameHash = 0;
    // Seconds of the state played so far / its length: 1 at the end of the
    // first pass, growing past it (loops count on, a finished clip holds its
    // last pose).
    float normalizedTime = 0.0f;
    float length = 0.0f;
    bool loop = false;
    float speed = 1.0f;

    bool IsName(std::string_view other) const { return !name.empty() && name == other; }
};

// Plays the states of an AnimatorController on its object and the children
// named by the tracks (component type "engine::Animator"; fields
// "m_controller", "m_speed", "m_updateMode"). It advances in the world's
// animation phase by the frame time (scaled by default, so slow motion slows
// it) times its speed times the state's speed. One layer: layer arguments
// take 0 or -1 (the current layer).
//
// On enable, with nothing playing yet, it enters the controller's default
// state. Disabling keeps the state and its time; nothing advances meanwhile.
class Animator : public Behaviour
{
public:
    enum class UpdateMode : uint8_t
    {
        NORMAL,        // scaled frame time
        UNSCALED_TIME, // real time (UI that must move while the game is slowed or paused)
    };

    Animator();
    ~Animator() override;

    const std::shared_ptr<AnimatorController>& controller() const { return m_controller; }
    // Drops what was playing (and its pending completion), then enters the
    // new controller's default state when live.
    void SetController(std::shared_ptr<AnimatorController> controller);

    // Multiplies every state's rate; 1 by default. Negative values and NaN read as 0 (held).
    float speed() const { return m_speed; }
    void SetSpeed(float speed);
    UpdateMode updateMode() const { return m_updateMode; }
    void SetUpdateMode(UpdateMode mode) { m_updateMode = mode; }

    bool HasState(std::string_view name, int layer = 0) const;
    bool HasState(int32_t nameHash, int layer = 0) const;

    // Enters the state at `normalizedTime` (0 = its start), at once, even when
    // it is the one playing (it restarts). False, with a log line, when there
    // is no such state or layer; then nothing changes.
    bool Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    // Like Play, but blends from the current pose into the state over
    // `durationSeconds` (animator time). Fading to the playing state enters
    // it again from `normalizedTime`. A duration of 0 or less is Play.
    bool CrossFade(std::string_view state, float durationSeconds, int layer = -1,
                   float normalizedTime = 0.0f);

    // Calls `onFinished` once, when the state playing now has finished: it is
    // still the current state, no cross-fade runs, and its normalised time has
    // reached 1 (a looping state after its first pass). Any later Play,
    // CrossFade, controller change or NotifyWhenFinished drops it unfired.
    // While the animator is disabled or its object inactive it waits.
    void NotifyWhenFinished(std::function<void()> onFinished);
    bool hasPendingNotification() const { return static_cast<bool>(m_onFinished); }

    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    // Empty when nothing plays.
    const std::string& currentStateName() const;
    float normalizedTime() const;
    bool IsInTransition(int layer = 0) const;

    // Advances by `deltaTime` seconds (before speeds): pose, events, then the
    // finished notification. The animation phase calls it; tests may too.
    void Advance(float deltaTime);

    // A stable 32-bit hash of a state name (FNV-1a).
    static int32_t StringToHash(std::string_view name);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Animator>& type);

private:
    bool CheckLayer(int layer, std::string_view operation) const;
    int ResolveState(std::string_view state, int layer, std::string_view operation) const;
    void Enter(int state, float normalizedTime, float fadeSeconds);
    const AnimationClip* currentState() const;

    std::shared_ptr<AnimatorController> m_controller;
    float m_speed = 1.0f;
    UpdateMode m_updateMode = UpdateMode::NORMAL;

    int m_state = -1;
    // Seconds of the state played, at its own speed.
    float m_stateTime = 0.0f;
    float m_fadeDuration = 0.0f;
    float m_fadeElapsed = 0.0f;
    // Changes with every state entry: events and callbacks of a replaced
    // entry stop there.
    uint32_t m_entry = 0;
    // The next step is the first of this entry: events at its start time fire.
    bool m_firstStep = false;
    ClipPlayer m_player;
    std::function<void()> m_onFinished;
    uint32_t m_onFinishedEntry = 0;
};

} // namespace engine

template <> struct engine::EnumNames<engine::Animator::UpdateMode>
{
    static bool TryParse(std::string_view name, engine::Animator::UpdateMode& value)
    {
        using M = engine::Animator::UpdateMode;
        static constexpr engine::EnumName<M> TABLE[] = {{"NORMAL", M::NORMAL},
                                                        {"UNSCALED_TIME", M::UNSCALED_TIME}};
        return engine::TryParseEnumName(TABLE, name, value);
    }
};
