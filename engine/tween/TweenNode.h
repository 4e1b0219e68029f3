#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Easing.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>

namespace engine {

class SequenceNode;
class TweenManager;

// The state behind a Tween handle: delay, loops, callbacks and the clock of the current loop. Subclasses
// capture and write one property (or, for sequences, drive their items). Internal to the tween module.
//
// Every step that runs a callback checks IsDone() afterwards: a callback may kill or complete the tween.
class TweenNode
{
public:
    // duration: seconds of one loop; negative counts as 0.
    TweenNode(TweenManager& manager, float duration);
    virtual ~TweenNode();
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    void SetEase(Ease ease) { m_ease = ease; }
    void SetUnscaled(bool unscaled) { m_unscaled = unscaled; }
    void SetDelay(float seconds);
    void SetLoops(int loops, LoopType type);
    void SetTarget(Object* target);
    void SetOnUpdate(std::function<void()> callback) { m_onUpdate = MakeCallback(std::move(callback)); }
    void SetOnComplete(std::function<void()> callback) { m_onComplete = MakeCallback(std::move(callback)); }

    // Not complete, not killed, and (when nested) its sequence is active.
    bool IsActive() const;
    bool IsComplete() const { return m_complete; }
    // Complete or killed, whatever its sequence does.
    bool IsDone() const { return m_complete || m_killed; }
    bool unscaled() const { return m_unscaled; }
    // Has been advanced at least once (its delay may still be running).
    bool HasBeenUpdated() const { return m_updated; }
    bool IsBoundTo(const Object* target) const;

    SequenceNode* parent() const { return m_parent; }
    void SetParent(SequenceNode* parent) { m_parent = parent; }

    // Seconds of one loop, without the delay.
    virtual float Duration() { return m_duration; }
    // Delay plus every loop: the length of its slot in a sequence (infinite loops count once).
    float Span();

    // Moves the clock by dt seconds (delay first, then loops) and writes the property.
    void Advance(float dt);
    // Jumps to the end of the last loop: end values, OnUpdate, OnComplete.
    void Finish();
    void Kill(bool complete);
    // Kills this tween if it is bound to target; returns how many tweens were killed.
    virtual int KillBoundTo(const Object* target, bool complete);
    // Back to before its delay, keeping the captured start values: a sequence starting a new loop.
    void Rewind();
    // Its manager let it go: drops callbacks and property accessors (they may hold handles to it), and
    // reads as killed if it was not complete.
    void Release();

protected:
    // Shared so that a callback can replace or clear itself while it runs.
    using Callback = std::shared_ptr<const std::function<void()>>;
    static Callback MakeCallback(std::function<void()> callback);
    static void Invoke(const Callback& callback);

    // Reads the start values; runs once, at the first start.
    virtual void Capture() {}
    // Writes the property at loopTime in [0, Duration()).
    virtual void Apply(float loopTime) = 0;
    // Writes the exact end values of a loop.
    virtual void ApplyEnd() = 0;
    // A new loop starts, or the tween was rewound.
    virtual void OnRestart() {}
    virtual void OnRelease() {}

    float Eased(float progress) const { return EvaluateEase(m_ease, progress); }
    TweenManager* manager() const { return m_manager; }

    float m_duration = 0.0f;

private:
    void Start();
    void Complete();
    bool TargetAlive() const { return !m_hasTarget || m_target.Get() != nullptr; }

    TweenManager* m_manager = nullptr;
    SequenceNode* m_parent = nullptr;
    Ease m_ease = Ease::UNSET;
    float m_delay = 0.0f;
    int m_loops = 1; // negative: forever
    bool m_unscaled = false;
    Ref<Object> m_target;
    bool m_hasTarget = false;
    Callback m_onUpdate;
    Callback m_onComplete;

    float m_delayLeft = 0.0f;
    float m_loopTime = 0.0f;
    int m_completedLoops = 0;
    bool m_updated = false;
    bool m_started = false;
    bool m_captured = false;
    bool m_complete = false;
    bool m_killed = false;
};

} // namespace engine
