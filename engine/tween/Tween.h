#pragma once

#include "engine/math/Easing.h"

#include <functional>
#include <memory>

namespace engine {

class Object;
class TweenNode;

// How a looping tween starts its next loop.
enum class LoopType
{
    // Back to the start values captured when the tween first started.
    RESTART,
};

// A handle to a running tween or sequence: cheap to copy, safe to keep. Once the tween has finished or been
// killed the handle reads as inactive and every setter does nothing; a default-constructed handle (or one
// made with no World) is inert the same way.
//
// The tween advances in the World's tween phase, after Update and routines. Start values are captured at
// its first update after the delay; end values are fixed when it is made. Callbacks run on the main thread
// and may start or kill tweens, this one included.
class Tween
{
public:
    Tween() = default;

    // UNSET means DEFAULT_EASE. Eases that overshoot extrapolate past the end points.
    Tween& SetEase(Ease ease);
    // true: advance by unscaled time, so the tween ignores the time scale. Default false.
    Tween& SetUpdate(bool unscaled);
    // Seconds to wait before starting, in the tween's own time (scaled or unscaled).
    Tween& SetDelay(float seconds);
    // loops: how many times to play; -1 (or any negative) plays forever, 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::RESTART);
    // The tween stops silently once target is destroyed; null unbinds it. Transform tweens start bound to
    // their transform's GameObject.
    Tween& SetTarget(Object* target);
    // After every update that changed the value, and after the final one.
    Tween& OnUpdate(std::function<void()> callback);
    // Once, when the last loop ends (or Kill(true)); never after a plain Kill.
    Tween& OnComplete(std::function<void()> callback);

    // Waiting for its delay or playing; false once complete or killed.
    bool IsActive() const;
    bool IsComplete() const;
    // Seconds of one loop, without the delay.
    float Duration() const;

    // Stops the tween where it is. complete: first jump to the end values and fire OnUpdate and OnComplete.
    // Nothing happens for a finished or killed tween.
    void Kill(bool complete = false);

protected:
    friend class Sequence;
    friend class Tweens;

    explicit Tween(std::shared_ptr<TweenNode> node) : m_node(std::move(node)) {}
    // Null once the tween is finished or killed.
    TweenNode* LiveNode() const;

    std::shared_ptr<TweenNode> m_node;
};

} // namespace engine
