#pragma once

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class Space
{
    WORLD,
    SELF,
};

// Position, rotation and scale of a GameObject, relative to its parent.
// World values are derived lazily and cached; any change marks the subtree.
class Transform : public Component
{
public:
    Transform();
    ~Transform() override;

    // Local pose.
    const Vector3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& value);
    const Quaternion& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& value);
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& value);
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // World pose.
    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // World scale per axis (approximate under rotated non-uniform parents).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    // A zero direction gives the identity rotation.
    void SetForward(const Vector3& direction);
    void SetRight(const Vector3& direction);
    void SetUp(const Vector3& direction);

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::SELF);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::SELF);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::SELF);
    // Turns forward at the point; a zero direction leaves the rotation.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up());

    // Hierarchy.
    Transform* parent() const { return m_parent; }
    // worldPositionStays: keep the world pose (recomputing the local one);
    // false keeps the local values. Parenting under another scene's object
    // moves the object to that scene; unparenting keeps it in its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const { return m_children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return m_children; }
    // Direct child by name, or a path "a/b/c" of names below this one.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Set on every change of this transform or an ancestor; whoever mirrors
    // transforms (physics) clears it after syncing.
    bool hasChanged() const { return m_hasChanged; }
    void ClearChanged();

private:
    friend class Component;
    friend class GameObject;
    friend class World;

    // Asks the cache for the whole transform, ahead of a change.
    void Prefetch() const
    {
        const char* begin = reinterpret_cast<const char*>(this);
        for (size_t offset = 0; offset < sizeof(Transform); offset += 64)
            __builtin_prefetch(begin + offset);
        __builtin_prefetch(begin + sizeof(Transform) - 1);
    }

    // Tells the components of this object that watch it (Component::WatchObject).
    void NotifyWatchers() const;

    void MarkDirty();
    // Something at or below this transform is no longer world-dirty and changed: it and its
    // ancestors lose their subtree marks.
    void Unmark() const;
    void UpdateWorld() const;
    void AttachTo(Transform* parent, int index);

    Vector3 m_localPosition = Vector3::zero();
    Quaternion m_localRotation = Quaternion::identity();
    Vector3 m_localScale = Vector3::one();

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    // Components of this object that watch it.
    uint16_t m_watchers = 0;

    bool m_hasChanged = false;
    mutable bool m_worldDirty = true;
    // This transform and every one below it are world-dirty and changed, so marking stops here. A
    // transform without it has no ancestor with it.
    mutable bool m_subtreeMarked = false;
    mutable Vector3 m_worldPosition;
    mutable Quaternion m_worldRotation;
    mutable Matrix4x4 m_localToWorld;
};

} // namespace engine
