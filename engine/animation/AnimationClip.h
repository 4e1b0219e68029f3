#pragma once

#include "engine/animation/AnimationEvent.h"
#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One key of a track: a local value at a time (seconds from the clip start).
// Rotations are Euler angles in degrees.
struct AnimationKey
{
    float time = 0.0f;
    Vector3 value;

    static void Reflect(TypeBuilder<AnimationKey>& type);
};

// A keyframed local property of one object of the animated hierarchy.
struct AnimationTrack
{
    enum class Property : uint8_t
    {
        LOCAL_POSITION,
        LOCAL_ROTATION, // Euler degrees, interpolated per angle (0 to 360 is a full turn)
        LOCAL_SCALE,
        // The alpha of the object's CanvasGroup, from the keys' x (UI fades).
        ALPHA,
    };

    // Below the animated object, names joined by '/' ("Arm/Hand"); empty is
    // the animated object itself.
    std::string path;
    Property property = Property::LOCAL_POSITION;
    // Straight lines between keys, in time order (two keys at one time make a
    // jump). When empty, the per-axis curves shape the value instead; an
    // axis whose curve has no keys keeps its current value.
    std::vector<AnimationKey> keys;
    AnimationCurve x;
    AnimationCurve y;
    AnimationCurve z;

    // The value at `time` (seconds, clamped to the keys); `current` supplies
    // the axes the track leaves alone.
    Vector3 Evaluate(float time, const Vector3& current) const;

    static void Reflect(TypeBuilder<AnimationTrack>& type);
};

// A named piece of animation: tracks and events over `length` seconds.
// The states of an AnimatorController and the clips of Animation are clips.
struct AnimationClip
{
    std::string name;
    // Seconds at speed 1; more than 0.
    float length = 1.0f;
    bool loop = false;
    // Playback rate of this clip (1 = as authored); 0 holds it.
    float speed = 1.0f;
    std::vector<AnimationTrack> tracks;
    // Times from 0 to length; sorted by time when the clip is loaded.
    std::vector<AnimationEvent> events;

    // Where in the clip `time` seconds of playback fall: wrapped for a loop,
    // held at the end otherwise.
    float LocalTime(float time) const;

    // Orders the events by time (stable), so that they fire in that order.
    void SortEvents();

    // What is wrong with the clip, or empty: `where` receives the JSON path of
    // the offending value below the clip ("/length", "/tracks/0/keys/2/time").
    std::string Check(std::string& where) const;

    static void Reflect(TypeBuilder<AnimationClip>& type);
};

} // namespace engine

// Content files spell properties "localPosition", "localRotation", "localScale", "alpha".
template <> struct engine::EnumNames<engine::AnimationTrack::Property>
{
    static bool TryParse(std::string_view name, engine::AnimationTrack::Property& value)
    {
        using P = engine::AnimationTrack::Property;
        static constexpr engine::EnumName<P> TABLE[] = {
            {"localPosition", P::LOCAL_POSITION},
            {"localRotation", P::LOCAL_ROTATION},
            {"localScale", P::LOCAL_SCALE},
            {"alpha", P::ALPHA},
        };
        return engine::TryParseEnumName(TABLE, name, value);
    }
};
