/*
 * Turns playback time into animated values and reports clip data that is not well formed.
 * LocalTime maps a running clock to a time within the clip, and AnimationTrack::Evaluate turns a
 * time into a vector, from keys or from per-axis curves. Keys and events are both expected in time
 * order: SortEvents arranges the events, while Check only reports keys that are out of order.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/content/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Needs at least one key, which Evaluate makes sure of, and keys in time order for the binary
// search.
Vector3 EvaluateKeys(const std::vector<AnimationKey>& keys, float time)
{
    // NaN has to leave here: it compares false with every key, so upper_bound would return end()
    // and the code below would dereference it.
    if (time <= keys.front().time || std::isnan(time))
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // First key after `time`; keys at equal times jump at that time.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const AnimationKey& key) { return t < key.time; });
    // The returns above leave `time` strictly between the first and last key, so both neighbours
    // exist. With keys at 0, 1, 1 and 2, a time of 1 takes the second key at 1 as `a` and the key
    // at 2 as `b`.
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    const float span = b.time - a.time;
    // Keys at 1 s and 3 s with a time of 1.5 give 0.5 / 2 = 0.25, a quarter of the way from a to
    // b.
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    return Vector3::LerpUnclamped(a.value, b.value, t);
}

std::string Number(float value)
{
    char text[32];
    // %g drops trailing zeros, so a half reads as 0.5 in messages, not 0.500000.
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

} // namespace

void AnimationKey::Reflect(TypeBuilder<AnimationKey>& type)
{
    type.Field("time", &AnimationKey::time);
    type.Field("value", &AnimationKey::value);
}

Vector3 AnimationTrack::Evaluate(float time, const Vector3& current) const
{
    // Keys win when a track has curves as well, a mix that Check reports but does not remove.
    if (!keys.empty())
        return EvaluateKeys(keys, time);
    return Vector3(x.length() > 0 ? x.Evaluate(time) : current.x,
                   y.length() > 0 ? y.Evaluate(time) : current.y,
                   z.length() > 0 ? z.Evaluate(time) : current.z);
}

void AnimationTrack::Reflect(TypeBuilder<AnimationTrack>& type)
{
    type.Field("path", &AnimationTrack::path);
    type.Field("property", &AnimationTrack::property);
    type.Field("keys", &AnimationTrack::keys);
    type.Field("x", &AnimationTrack::x);
    type.Field("y", &AnimationTrack::y);
    type.Field("z", &AnimationTrack::z);
}

float AnimationClip::LocalTime(float time) const
{
    // The negated comparisons also send NaN to 0, and they keep a zero length away from fmod.
    if (!(length > 0.0f) || !(time > 0.0f))
        return 0.0f;
    if (!loop)
        return std::min(time, length);
    // In a 2 s loop, 5 s falls at 1, and exactly 2 s falls at 0, the start of the next round.
    const float wrapped = std::fmod(time, length);
    return wrapped < 0.0f ? wrapped + length : wrapped;
}

void AnimationClip::SortEvents()
{
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// Returns at the first problem, so one call reports one. The length is tested before the events
// because their valid range depends on it.
std::string AnimationClip::Check(std::string& where) const
{
    if (name.empty())
    {
        where = "/name";
        return "a clip needs a name";
    }
    // The comparison alone would let NaN and infinity through.
    if (!std::isfinite(length) || length <= 0.0f)
    {
        where = "/length";
        return "the length must be more than 0 seconds, got " + Number(length);
    }
    if (!std::isfinite(speed) || speed < 0.0f)
    {
        where = "/speed";
        return "the speed must be 0 or more, got " + Number(speed);
    }
    for (size_t t = 0; t < tracks.size(); ++t)
    {
        const AnimationTrack& track = tracks[t];
        const std::string trackPath = "/tracks/" + std::to_string(t);
        const bool curves = track.x.length() > 0 || track.y.length() > 0 || track.z.length() > 0;
        if (!track.keys.empty() && curves)
        {
            where = trackPath;
            return "a track has either keys or x/y/z curves, not both";
        }
        if (track.keys.empty() && !curves)
        {
            where = trackPath;
            return "a track needs keys or at least one of the x/y/z curves";
        }
        for (size_t k = 0; k < track.keys.size(); ++k)
        {
            const float time = track.keys[k].time;
            // Equal times pass, since they make a jump. Times 0, 2, 1 fail at key 2 with "got 1
            // after 2"; the first key fails only when it is not finite.
            if (!std::isfinite(time) || (k > 0 && time < track.keys[k - 1].time))
            {
                where = trackPath + "/keys/" + std::to_string(k) + "/time";
                return "keys must be in time order, got " + Number(time) + " after " +
                       (k > 0 ? Number(track.keys[k - 1].time) : std::string("the start"));
            }
        }
    }
    for (size_t e = 0; e < events.size(); ++e)
    {
        const AnimationEvent& event = events[e];
        const std::string eventPath = "/events/" + std::to_string(e);
        if (event.functionName.empty())
        {
            where = eventPath + "/function";
            return "an event needs the name of the method it calls";
        }
        // Both ends count as inside. Negating the whole range test also rejects NaN.
        if (!(event.time >= 0.0f && event.time <= length))
        {
            where = eventPath + "/time";
            return "an event time must lie within the clip (0 to " + Number(length) + " s), got " +
                   Number(event.time);
        }
    }
    where.clear();
    return {};
}

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& type)
{
    // Check builds its paths from these same names, so a renamed field needs the matching change
    // there.
    type.Field("name", &AnimationClip::name);
    type.Field("length", &AnimationClip::length);
    type.Field("loop", &AnimationClip::loop);
    type.Field("speed", &AnimationClip::speed);
    type.Field("tracks", &AnimationClip::tracks);
    type.Field("events", &AnimationClip::events);
}

} // namespace engine

ENGINE_REGISTER_RECORD(engine::AnimationKey);
ENGINE_REGISTER_RECORD(engine::AnimationTrack);
ENGINE_REGISTER_RECORD(engine::AnimationClip);
