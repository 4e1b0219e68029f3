#pragma once

#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

class SequenceNode;

// A timeline of tweens, intervals and callbacks, played as one tween. Build it before its first update:
// appending to a sequence that has started (or whose enclosing sequence has) is refused with a warning.
//
// A tween added here belongs to the sequence: it is no longer updated on its own, and its update mode is
// the sequence's. Its delay and (finite) loops lengthen its slot; infinite loops count as one. The
// sequence's timeline is linear: SetEase has no effect on it, ease the tweens inside instead. When the
// sequence loops, every tween inside replays from the start values it captured the first time.
class Sequence : public Tween
{
public:
    Sequence() = default;

    // Starts after everything added so far has ended.
    Sequence& Append(const Tween& tween);
    // Starts together with the item appended last (at 0 when there is none).
    Sequence& Join(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Runs once per loop, when the timeline reaches it.
    Sequence& AppendCallback(std::function<void()> callback);

private:
    friend class Tweens;

    explicit Sequence(std::shared_ptr<TweenNode> node) : Tween(std::move(node)) {}
    SequenceNode* node() const;
};

} // namespace engine
