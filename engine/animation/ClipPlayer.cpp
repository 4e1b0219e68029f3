/*
 * Writes sampled clip values to the objects a clip's tracks name, and works out which events a
 * step of playback crosses. Bind comes first and resolves the paths once; for a fade,
 * CaptureFromPose then stores the starting values, and Apply mixes them with the clip on each
 * step. Bindings and tracks share one index, so the clip's track list must not change while bound.
 * CrossEvents is separate from all this: it uses no player state, only the times it is given.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A frame crossing more loops than this (a tiny clip sped up) fires only the
// latest ones: nobody can tell them apart, and a frame must end.
constexpr long MAX_LOOPS_PER_CROSSING = 64;

} // namespace

void ClipPlayer::Bind(const AnimationClip* clip, Transform* root)
{
    m_clip = clip;
    m_bindings.clear();
    if (clip == nullptr)
        return;
    m_bindings.resize(clip->tracks.size());
    for (size_t i = 0; i < clip->tracks.size(); ++i)
    {
        const std::string& path = clip->tracks[i].path;
        // An empty path means the root itself. A null target keeps its slot, so that later tracks
        // stay lined up with their bindings.
        Transform* target = root == nullptr ? nullptr : path.empty() ? root : root->Find(path);
        m_bindings[i].target.Reset(target);
    }
}

void ClipPlayer::Clear()
{
    m_clip = nullptr;
    m_bindings.clear();
}

void ClipPlayer::CaptureFromPose()
{
    if (m_clip == nullptr)
        return;
    for (size_t i = 0; i < m_bindings.size(); ++i)
    {
        Binding& binding = m_bindings[i];
        // The object may have been destroyed since Bind, so the Ref is resolved on every use.
        const Transform* target = binding.target.Get();
        if (target == nullptr)
            continue;
        switch (m_clip->tracks[i].property)
        {
        case AnimationTrack::Property::LOCAL_POSITION:
            binding.fromVector = target->localPosition();
            break;
        case AnimationTrack::Property::LOCAL_ROTATION:
            binding.fromRotation = target->localRotation();
            break;
        case AnimationTrack::Property::LOCAL_SCALE:
            binding.fromVector = target->localScale();
            break;
        case AnimationTrack::Property::ALPHA:
        {
            const CanvasGroup* group = target->gameObject()->GetComponent<CanvasGroup>();
            // Alpha travels in x, because tracks and bindings work with Vector3. Without a
            // CanvasGroup the fade starts from 1, fully opaque.
            binding.fromVector = Vector3(group != nullptr ? group->alpha() : 1.0f, 0.0f, 0.0f);
            break;
        }
        }
    }
}

void ClipPlayer::Apply(float localTime, float weight) const
{
    if (m_clip == nullptr)
        return;
    // At full weight the captured values are ignored, so without a fade no capture is needed.
    const bool blend = weight < 1.0f;
    for (size_t i = 0; i < m_bindings.size(); ++i)
    {
        const Binding& binding = m_bindings[i];
        Transform* target = binding.target.Get();
        if (target == nullptr)
            continue;
        const AnimationTrack& track = m_clip->tracks[i];
        switch (track.property)
        {
        case AnimationTrack::Property::LOCAL_POSITION:
        {
            const Vector3 value = track.Evaluate(localTime, target->localPosition());
            target->SetLocalPosition(blend ? Vector3::Lerp(binding.fromVector, value, weight) : value);
            break;
        }
        case AnimationTrack::Property::LOCAL_ROTATION:
        {
            const Quaternion value = Quaternion::Euler(track.Evaluate(localTime, target->localEulerAngles()));
            // Rotation tracks hold Euler angles, but the blend runs between quaternions, so it
            // takes the arc between the two rotations instead of mixing the angles one by one.
            target->SetLocalRotation(blend ? Quaternion::Slerp(binding.fromRotation, value, weight) : value);
            break;
        }
        case AnimationTrack::Property::LOCAL_SCALE:
        {
            const Vector3 value = track.Evaluate(localTime, target->localScale());
            target->SetLocalScale(blend ? Vector3::Lerp(binding.fromVector, value, weight) : value);
            break;
        }
        case AnimationTrack::Property::ALPHA:
        {
            CanvasGroup* group = target->gameObject()->GetComponent<CanvasGroup>();
            // The group is looked up on each call, so one added after Bind is picked up.
            if (group == nullptr)
                break;
            const float value = track.Evaluate(localTime, Vector3(group->alpha(), 0.0f, 0.0f)).x;
            // With a captured alpha of 1, a clip value of 0 and weight 0.25, the result is 0.75.
            group->SetAlpha(blend ? binding.fromVector.x + (value - binding.fromVector.x) * weight : value);
            break;
        }
        }
    }
}

bool ClipPlayer::CrossEvents(const AnimationClip& clip, float from, float to, bool includeFrom,
                             const std::function<bool(const AnimationEvent&)>& fire)
{
    // A step of zero length crosses nothing unless it is the first of an entry: then from and to
    // are both the start time, and an event exactly there still fires.
    if (clip.events.empty() || to < from || (to == from && !includeFrom))
        return true;
    // The start is excluded because the previous step already fired events at that time as its own
    // end; including it again would fire them twice.
    const auto reached = [&](float at) { return (at > from || (includeFrom && at == from)) && at <= to; };
    // The negated test also sends a NaN length down this path, and a length of 0 never reaches the
    // divisions below.
    if (!clip.loop || !(clip.length > 0.0f))
    {
        // Events lie within the clip, so playback held past the end fires nothing more.
        for (const AnimationEvent& event : clip.events)
        {
            if (reached(event.time) && !fire(event))
                return false;
        }
        return true;
    }
    // Pass n plays the clip's time t at n * length + t.
    const long last = static_cast<long>(std::floor(to / clip.length));
    // Starts one pass early because an event at the very end of a pass falls at the same moment as
    // the start of the next. With length 1 and from 2, an event at time 1 in pass 1 also lies at
    // 2.
    long first = std::max(0L, static_cast<long>(std::floor(from / clip.length)) - 1);
    // With length 0.5 and a step from 0 to 100, last is 200, so only passes 136 to 200 are
    // searched.
    first = std::max(first, last - MAX_LOOPS_PER_CROSSING);
    for (long loop = first; loop <= last; ++loop)
    {
        // With length 2, a step from 1.5 to 4.5 and an event at 0.5, passes 0 to 2 place it at
        // 0.5, 2.5 and 4.5; the last two fire.
        const float base = static_cast<float>(loop) * clip.length;
        for (const AnimationEvent& event : clip.events)
        {
            if (reached(base + event.time) && !fire(event))
                return false;
        }
    }
    return true;
}

} // namespace engine
