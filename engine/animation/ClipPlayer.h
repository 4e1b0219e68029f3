#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

#include <functional>
#include <vector>

namespace engine {

class GameObject;

// Plays one clip onto a hierarchy: finds the objects of its tracks, writes
// sampled local values (optionally blended from a captured pose) and fires
// the events a stretch of playback crosses. Internal to the animation module.
class ClipPlayer
{
public:
    // Finds each track's object below `root`; tracks whose object is missing
    // do nothing. The clip must outlive the binding (controllers are shared
    // and immutable while loaded).
    void Bind(const AnimationClip* clip, Transform* root);
    void Clear();
    const AnimationClip* clip() const { return m_clip; }

    // Remembers the current local values of the bound properties: the pose a
    // cross-fade starts from.
    void CaptureFromPose();
    // Writes the clip at `localTime` seconds; `weight` below 1 blends from the
    // captured pose (0 = captured pose, 1 = clip).
    void Apply(float localTime, float weight) const;

    // Fires, in time order, every event that playback reaches when it moves
    // from `from` to `to` (seconds since the clip started, growing past the
    // length when it loops): times in (from, to], and with `includeFrom`
    // (the first step after entering) `from` itself. `fire` returns false to
    // stop (the playback it belongs to was replaced or its animator went
    // away); so does this, then.
    static bool CrossEvents(const AnimationClip& clip, float from, float to, bool includeFrom,
                            const std::function<bool(const AnimationEvent&)>& fire);

private:
    struct Binding
    {
        Ref<Transform> target;
        Vector3 fromVector;
        Quaternion fromRotation = Quaternion::identity();
    };

    const AnimationClip* m_clip = nullptr;
    std::vector<Binding> m_bindings; // one per track of the clip
};

} // namespace engine
