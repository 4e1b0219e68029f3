/*
 * Builds the concrete tweens and hands them to the current World's manager. Each factory checks
 * its inputs, makes a node and passes it through Register, which leaves one reference with the
 * manager and puts the other in the returned handle. The nodes supply only the hooks of TweenNode:
 * Capture reads the start when the tween first starts, Apply writes a point inside a loop and
 * ApplyEnd writes its exact end. Value, vector and rotation tweens run from the captured start to
 * a fixed end, while punches and shakes follow a list of offsets worked out in their constructors.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/tween/SequenceNode.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// From the value read at the start to a fixed end, through a getter and a setter.
template <typename T, typename Setter> class ValueTween final : public TweenNode
{
public:
    ValueTween(TweenManager& manager, std::function<T()> getter, Setter setter, const T& end, float duration)
        : TweenNode(manager, duration), m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end)
    {}

protected:
    void Capture() override { m_start = m_getter(); }
    void Apply(float loopTime) override
    {
        // Advance gets here only with loopTime below m_duration, so the division never meets a
        // zero duration. From 10 to 20 with an eased value of 0.25 this writes 12.5; an ease that
        // returns more than 1 goes past the end.
        m_setter(m_start + (m_end - m_start) * Eased(loopTime / m_duration));
    }
    // Writes m_end itself rather than the formula at 1, so no rounding error is left in the final
    // value.
    void ApplyEnd() override { m_setter(m_end); }
    void OnRelease() override
    {
        // The functions may have captured a handle to this tween, and clearing them breaks that
        // ownership cycle. Setter therefore has to be a type that accepts nullptr, as
        // std::function does.
        m_getter = nullptr;
        m_setter = nullptr;
    }

private:
    std::function<T()> m_getter;
    Setter m_setter;
    T m_start{};
    T m_end{};
};

// A transform tween: bound to the transform's GameObject, and silent once the transform is gone.
class TransformTween : public TweenNode
{
public:
    TransformTween(TweenManager& manager, Transform* transform, float duration)
        : TweenNode(manager, duration), m_transform(transform)
    {
        // Needs a non-null transform, which the factories check before they construct. The binding
        // lets TweenNode kill the tween when the GameObject is gone, and lets Kill find it by that
        // object.
        SetTarget(transform->gameObject());
    }

protected:
    // Can become null on its own, so the subclasses fetch it again for each read or write and do
    // nothing when it is gone.
    Ref<Transform> m_transform;
};

enum class VectorProperty
{
    POSITION,
    LOCAL_POSITION,
    LOCAL_SCALE,
};

// One class serves the three vector properties; m_property selects the accessor in both Read and
// Write, so a new property needs a case in each.
class VectorTween final : public TransformTween
{
public:
    VectorTween(TweenManager& manager, Transform* transform, VectorProperty property, const Vector3& end,
                float duration)
        : TransformTween(manager, transform, duration), m_property(property), m_end(end)
    {}

protected:
    void Capture() override
    {
        if (Transform* transform = m_transform.Get())
            m_start = Read(*transform);
    }
    void Apply(float loopTime) override
    {
        // Unclamped, so an ease that overshoots carries the value past m_end before ApplyEnd
        // settles it.
        Write(Vector3::LerpUnclamped(m_start, m_end, Eased(loopTime / m_duration)));
    }
    void ApplyEnd() override { Write(m_end); }

private:
    Vector3 Read(const Transform& transform) const
    {
        switch (m_property)
        {
        case VectorProperty::POSITION:
            return transform.position();
        case VectorProperty::LOCAL_POSITION:
            return transform.localPosition();
        case VectorProperty::LOCAL_SCALE:
            // Leaves the switch for the return below it, which gives the function a value on every
            // path.
            break;
        }
        return transform.localScale();
    }
    void Write(const Vector3& value)
    {
        Transform* transform = m_transform.Get();
        if (transform == nullptr)
            return;
        switch (m_property)
        {
        case VectorProperty::POSITION:
            transform->SetPosition(value);
            return;
        case VectorProperty::LOCAL_POSITION:
            transform->SetLocalPosition(value);
            return;
        case VectorProperty::LOCAL_SCALE:
            transform->SetLocalScale(value);
            return;
        }
    }

    VectorProperty m_property;
    Vector3 m_start;
    Vector3 m_end;
};

// Turns from the captured rotation to m_end; m_local picks local or world space and must govern
// the read and the write alike, or the start and end would be in different spaces.
class RotateTween final : public TransformTween
{
public:
    RotateTween(TweenManager& manager, Transform* transform, bool local, const Quaternion& end,
                float duration)
        : TransformTween(manager, transform, duration), m_local(local), m_end(end)
    {}

protected:
    void Capture() override
    {
        if (Transform* transform = m_transform.Get())
            m_start = m_local ? transform->localRotation() : transform->rotation();
    }
    // Unclamped, so that overshooting eases turn past the end and back.
    void Apply(float loopTime) override
    {
        Write(Quaternion::SlerpUnclamped(m_start, m_end, Eased(loopTime / m_duration)));
    }
    void ApplyEnd() override { Write(m_end); }

private:
    void Write(const Quaternion& value)
    {
        Transform* transform = m_transform.Get();
        if (transform == nullptr)
            return;
        if (m_local)
            transform->SetLocalRotation(value);
        else
            transform->SetRotation(value);
    }

    bool m_local = false;
    Quaternion m_start;
    Quaternion m_end;
};

// A path of offsets from the start: from zero to each waypoint in turn, one waypoint per equal segment of
// the loop, each segment eased on its own. The last waypoint is zero, so the path ends where it began.
class WaypointTween : public TransformTween
{
public:
    // A vibrato of 10 over 0.5 s gives 5 waypoints. The minimum of 2 also covers zero or negative
    // products, and it keeps the divisor in Falloff at 1 or more. The list is only sized here;
    // subclasses fill it in their constructors.
    WaypointTween(TweenManager& manager, Transform* transform, float duration, int vibrato)
        : TransformTween(manager, transform, duration),
          m_waypoints(
              static_cast<size_t>(std::max(2, Mathf::RoundToInt(static_cast<float>(vibrato) * duration))))
    {}

protected:
    // Linear fall of the swing size: 1 at the first waypoint, 0 at the last.
    float Falloff(size_t index) const
    {
        // Five waypoints give 1, 0.75, 0.5, 0.25 and 0.
        return 1.0f - static_cast<float>(index) / static_cast<float>(m_waypoints.size() - 1);
    }
    // With a duration of 1, four waypoints and loopTime 0.6, a segment lasts 0.25, the index is 2
    // and progress is (0.6 - 0.5) / 0.25 = 0.4, so the offset lies between waypoints 1 and 2.
    Vector3 OffsetAt(float loopTime) const
    {
        const size_t count = m_waypoints.size();
        const float segment = m_duration / static_cast<float>(count);
        // Rounding in the division could yield count for a time just short of the end; the min
        // keeps the index inside the list.
        const size_t index = std::min(count - 1, static_cast<size_t>(loopTime / segment));
        const float progress = (loopTime - static_cast<float>(index) * segment) / segment;
        const Vector3 from = index == 0 ? Vector3::zero() : m_waypoints[index - 1];
        return Vector3::LerpUnclamped(from, m_waypoints[index], Eased(progress));
    }

    std::vector<Vector3> m_waypoints;
};

// Adds the waypoint offsets to the scale captured at the start. The sum is written whole, so a
// change made to the scale by other code during the punch is overwritten, unlike in the position
// shake.
class PunchScaleTween final : public WaypointTween
{
public:
    PunchScaleTween(TweenManager& manager, Transform* transform, const Vector3& punch, float duration,
                    int vibrato, float elasticity)
        : WaypointTween(manager, transform, duration, vibrato)
    {
        // Even waypoints swing along punch and odd ones against it. With five waypoints and an
        // elasticity of 0.5 the factors are 1, -0.375, 0.5, -0.125 and 0; an elasticity of 0 makes
        // the odd ones return just to the start.
        const float backwards = -Mathf::Clamp01(elasticity);
        for (size_t i = 0; i < m_waypoints.size(); ++i)
            m_waypoints[i] = punch * (Falloff(i) * (i % 2 == 0 ? 1.0f : backwards));
    }

protected:
    void Capture() override
    {
        if (Transform* transform = m_transform.Get())
            m_start = transform->localScale();
    }
    void Apply(float loopTime) override { Write(m_start + OffsetAt(loopTime)); }
    // The path ends at offset zero, so the end value is the captured scale itself, which is why
    // Capture has to run before any ApplyEnd.
    void ApplyEnd() override { Write(m_start); }

private:
    void Write(const Vector3& scale)
    {
        if (Transform* transform = m_transform.Get())
            transform->SetLocalScale(scale);
    }

    Vector3 m_start;
};

// dir turned by a random angle in [-maxDegrees, maxDegrees] about a random axis across it.
Vector3 Deviate(const Vector3& dir, float maxDegrees, Rng& rng)
{
    Vector3 axis;
    // The cross product is at right angles to dir, and it shrinks towards zero when the random
    // vector is nearly parallel to dir. Such a draw gives no usable axis and is repeated. dir must
    // not be zero, since then no draw could ever pass.
    do
    {
        axis = Vector3::Cross(dir, rng.OnUnitSphere());
    } while (axis.sqrMagnitude() < 1e-4f);
    // The axis is square to dir, so the angle drawn is exactly the angle between the old and the
    // new direction.
    return Quaternion::AngleAxis(rng.Range(-maxDegrees, maxDegrees), axis) * dir;
}

// Compares with == and no tolerance, so the smallest change counts as a move. Under floating-point
// rules 0 and -0 are equal here, and a NaN component is unequal even to itself.
bool SameBits(const Vector3& a, const Vector3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

class ShakePositionTween final : public WaypointTween
{
public:
    ShakePositionTween(TweenManager& manager, Transform* transform, float duration, const Vector3& strength,
                       int vibrato, float randomness, bool snapping, bool fadeOut)
        : WaypointTween(manager, transform, duration, vibrato), m_snapping(snapping)
    {
        // Drawn now, so the pattern follows the seed and the order of creation, and every loop replays it.
        Rng& rng = manager.rng();
        // At 0 each direction is the exact reverse of the one before, a shake along one line; at
        // 180 the next direction may point anywhere, even the same way again.
        const float maxDegrees = Mathf::Clamp(randomness, 0.0f, 180.0f);
        Vector3 dir = rng.OnUnitSphere();
        const size_t last = m_waypoints.size() - 1;
        for (size_t i = 0; i < last; ++i)
        {
            // Deviating from the reverse makes the object cross its rest point between waypoints
            // instead of wandering off to one side. dir stays unscaled, so strength and fading do
            // not affect the next draw.
            if (i > 0)
                dir = Deviate(-dir, maxDegrees, rng);
            m_waypoints[i] = Vector3::Scale(dir, strength) * (fadeOut ? Falloff(i) : 1.0f);
        }
        // The loop stops short of this one, because without fadeOut nothing else would bring the
        // path back to rest.
        m_waypoints[last] = Vector3::zero();
    }

protected:
    void Capture() override
    {
        // Starting both at the current position makes the first Write see no outside move.
        if (Transform* transform = m_transform.Get())
            m_base = m_written = transform->localPosition();
    }
    void Apply(float loopTime) override { Write(OffsetAt(loopTime)); }
    // A zero offset puts the object on m_base, which includes moves made by others during the
    // shake, not on the position it had at the start.
    void ApplyEnd() override { Write(Vector3::zero()); }

private:
    // Only the offset is ours: whatever else moved the object since our last write is taken into the base.
    // Untouched, the base stays bit for bit what it was, so the shake ends exactly at rest.
    void Write(Vector3 offset)
    {
        Transform* transform = m_transform.Get();
        if (transform == nullptr)
            return;
        // Rounds the offset and not the position, so an object resting at 0.3 moves to 1.3 or -0.7
        // and still comes back to 0.3.
        if (m_snapping)
            offset = Vector3(Mathf::Round(offset.x), Mathf::Round(offset.y), Mathf::Round(offset.z));
        const Vector3 current = transform->localPosition();
        // On one axis, take a base of 5 and an offset of 0.5, so 5.5 was written. If the object is
        // now at 7.5, the base becomes 7.5 - 0.5 = 7, and a new offset of 0.2 writes 7.2. A second
        // shake on the same object is picked up in the same way. m_offset must still hold the
        // previous offset here, so it is replaced only afterwards.
        if (!SameBits(current, m_written))
            m_base = current - m_offset;
        m_offset = offset;
        m_written = m_base + offset;
        transform->SetLocalPosition(m_written);
    }

    bool m_snapping = false;
    Vector3 m_base;
    Vector3 m_offset;
    Vector3 m_written;
};

// Null when there is no current World, which the factories turn into an empty handle and Kill into
// a count of 0.
TweenManager* CurrentManager()
{
    World* world = World::TryCurrent();
    return world != nullptr ? &world->tweens() : nullptr;
}

std::shared_ptr<TweenNode> Register(TweenManager& manager, std::shared_ptr<TweenNode> tween)
{
    // Passes a copy of the pointer, because the same tween is still needed for the handle.
    manager.Add(tween);
    return tween;
}

} // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 float duration)
{
    TweenManager* manager = CurrentManager();
    // Empty functions are refused here, since calling one later would throw std::bad_function_call
    // in the middle of an update. The tween made below has no target, so Kill by object finds it
    // only after SetTarget.
    if (manager == nullptr || !getter || !setter)
        return {};
    using Node = ValueTween<float, std::function<void(float)>>;
    return Tween(Register(*manager, std::make_shared<Node>(*manager, std::move(getter), std::move(setter),
                                                           endValue, duration)));
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                 const Vector3& endValue, float duration)
{
    TweenManager* manager = CurrentManager();
    if (manager == nullptr || !getter || !setter)
        return {};
    using Node = ValueTween<Vector3, std::function<void(const Vector3&)>>;
    return Tween(Register(*manager, std::make_shared<Node>(*manager, std::move(getter), std::move(setter),
                                                           endValue, duration)));
}

// Only the end is fixed by this call. The start position is read when the tween starts, after any
// delay, so moves made before then are taken into account.
Tween Tweens::Move(Transform* transform, const Vector3& end, float duration)
{
    TweenManager* manager = CurrentManager();
    if (manager == nullptr || transform == nullptr)
        return {};
    return Tween(Register(*manager, std::make_shared<VectorTween>(*manager, transform,
                                                                  VectorProperty::POSITION, end, duration)));
}

Tween Tweens::LocalMove(Transform* transform, const Vector3& end, float duration)
{
    TweenManager* manager = CurrentManager();
    if (manager == nullptr || transform == nullptr)
        return {};
    return Tween(Register(*manager, std::make_shared<VectorTween>(
                                        *manager, transform, VectorProperty::LOCAL_POSITION, end, duration)));
}

Tween Tweens::Rotate(Transform* transform, const Quaternion& end, float duration)
{
    TweenManager* manager = CurrentManager();
    if (manager == nullptr || transform == nullptr)
        return {};
    return Tween(
        Register(*manager, std::make_shared<RotateTween>(*manager, transform, false, end, duration)));
}

Tween Tweens::LocalRotate(Transform* transform, const Quaternion& end, float duration)
{
    TweenManager* manager = CurrentManager();
    if (manager == nullptr || transform == nullptr)
        return {};
    return Tween(Register(*manager, std::make_shared<RotateTween>(*manager, transform, true, end, duration)));
}

Tween Tweens::Scale(Transform* transform, const Vector3& endLocalScale, float duration)
{
    TweenManager* manager = CurrentManager();
    if (manager == nullptr || transform == nullptr)
        return {};
    return Tween(
        Register(*manager, std::make_shared<VectorTween>(*manager, transform, VectorProperty::LOCAL_SCALE,
                                                         endLocalScale, duration)));
}

Tween Tweens::PunchScale(Transform* transform, const Vector3& punch, float duration, int vibrato,
                         float elasticity)
{
    TweenManager* manager = CurrentManager();
    if (manager == nullptr || transform == nullptr)
        return {};
    return Tween(Register(*manager, std::make_shared<PunchScaleTween>(*manager, transform, punch, duration,
                                                                      vibrato, elasticity)));
}

Tween Tweens::ShakePosition(Transform* transform, float duration, float strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut)
{
    // Uses the same strength on all three axes; the overload below does the checks.
    return ShakePosition(transform, duration, Vector3(strength, strength, strength), vibrato, randomness,
                         snapping, fadeOut);
}

Tween Tweens::ShakePosition(Transform* transform, float duration, const Vector3& strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut)
{
    TweenManager* manager = CurrentManager();
    if (manager == nullptr || transform == nullptr)
        return {};
    return Tween(
        Register(*manager, std::make_shared<ShakePositionTween>(*manager, transform, duration, strength,
                                                                vibrato, randomness, snapping, fadeOut)));
}

Sequence Tweens::NewSequence()
{
    TweenManager* manager = CurrentManager();
    if (manager == nullptr)
        return {};
    // A sequence is a TweenNode too, so it is registered and updated by the manager like a single
    // tween.
    return Sequence(Register(*manager, std::make_shared<SequenceNode>(*manager)));
}

int Tweens::Kill(Object* target, bool complete)
{
    TweenManager* manager = CurrentManager();
    return manager != nullptr ? manager->Kill(target, complete) : 0;
}

} // namespace engine
