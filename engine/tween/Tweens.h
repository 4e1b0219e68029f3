#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

class Object;
class Transform;

// Makes tweens in the current World; they start playing at its next tween phase. Durations are seconds
// of one loop (0 completes on the first update). With no World, or a null transform, the handle is empty.
//
// Transform tweens are bound to their transform's GameObject and stop silently when it is destroyed;
// inactive objects keep tweening.
class Tweens
{
public:
    Tweens() = delete;

    // From getter() at the start to endValue; the setter receives the eased value.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                    const Vector3& endValue, float duration);

    // World position to end; end stays where it was given, even if things move.
    static Tween Move(Transform* transform, const Vector3& end, float duration);
    static Tween LocalMove(Transform* transform, const Vector3& end, float duration);
    // World rotation to end, the short way round.
    static Tween Rotate(Transform* transform, const Quaternion& end, float duration);
    static Tween LocalRotate(Transform* transform, const Quaternion& end, float duration);
    static Tween Scale(Transform* transform, const Vector3& endLocalScale, float duration);

    // Swings the local scale to start + punch, then back and forth about the start, in about
    // vibrato x duration swings of equal length (at least 2) whose size falls linearly to 0; ends exactly
    // at the start. elasticity, 0..1, scales the swings past the start (0: none, 1: as far as forwards).
    static Tween PunchScale(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);

    // Shakes the local position about where it rests, in about vibrato x duration moves of equal length
    // (at least 2), each to a random direction within randomness degrees (0..180) of the reverse of the
    // last, scaled per axis by strength (units), fading linearly to 0 with fadeOut. snapping rounds the
    // offset to whole units. The shake is an offset: other moves of the object during the shake are kept,
    // overlapping shakes add up, and it ends exactly at rest. Directions come from the manager's seeded
    // random source (TweenManager::Seed).
    static Tween ShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Transform* transform, float duration, const Vector3& strength,
                               int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                               bool fadeOut = true);

    static Sequence NewSequence();

    // Kills every tween bound to target (Tween::SetTarget, or the GameObject of a transform tween), inside
    // sequences too. complete: jump each to its end first. Returns how many were killed.
    static int Kill(Object* target, bool complete = false);
};

} // namespace engine
