/*
 * Keeps each object's local pose and its place in the hierarchy, and derives the world pose
 * lazily. Setters write local values and call MarkDirty, which flags the subtree; world getters
 * call UpdateWorld, which brings the parents up to date first and caches the result. World setters
 * convert into the parent's space and go through the local setters. m_subtreeMarked lets repeated
 * changes stop early, so whatever clears a flag or adds a child must call Unmark. Parent links,
 * child lists and the scene's root list change together in SetParent.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/PortableMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

Transform::Transform() = default;

Transform::~Transform() = default;

void Transform::MarkDirty()
{
    // A moving parent marks its whole subtree every time: stop where an earlier change left
    // everything marked and nothing has been read or cleared since.
    if (m_subtreeMarked)
        return;
    // The flags are set before the watchers run, so a callback that reads the world pose gets the
    // new one, and its read lifts the mark again.
    m_worldDirty = true;
    m_hasChanged = true;
    m_subtreeMarked = true;
    // m_watchers spares objects without watchers the walk over their components.
    if (m_watchers != 0)
        NotifyWatchers();
    for (Transform* child : m_children)
        child->MarkDirty();
}

void Transform::NotifyWatchers() const
{
    for (Component* component : gameObject()->components())
    {
        if (component->m_watchesObject)
            component->OnObjectChanged();
    }
}

void Transform::Unmark() const
{
    // A marked transform promises that its whole subtree is marked, so once one node is not, its
    // ancestors must lose the mark too. The walk may stop at the first unmarked node, because
    // nothing above it can still be marked.
    for (const Transform* t = this; t != nullptr && t->m_subtreeMarked; t = t->m_parent)
        t->m_subtreeMarked = false;
}

void Transform::ClearChanged()
{
    // Without the Unmark, the next MarkDirty would return early and m_hasChanged would stay false.
    m_hasChanged = false;
    Unmark();
}

void Transform::UpdateWorld() const
{
    if (!m_worldDirty)
        return;
    const Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    if (m_parent != nullptr)
    {
        // This call also refreshes the parent's m_worldRotation, which is read directly below; the
        // order matters.
        const Matrix4x4& parentMatrix = m_parent->localToWorldMatrix();
        m_localToWorld = parentMatrix * local;
        m_worldPosition = parentMatrix.MultiplyPoint3x4(m_localPosition);
        m_worldRotation = m_parent->m_worldRotation * m_localRotation;
    }
    else
    {
        m_localToWorld = local;
        m_worldPosition = m_localPosition;
        m_worldRotation = m_localRotation;
    }
    m_worldDirty = false;
    // The cache is valid again, so the next change must get past the early return in MarkDirty.
    Unmark();
}

void Transform::SetLocalPosition(const Vector3& value)
{
    m_localPosition = value;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& value)
{
    // Normalized on each write, so rounding errors from repeated turns do not build up.
    m_localRotation = Quaternion::Normalize(value);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& value)
{
    m_localScale = value;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation)
{
    // Writes both fields before a single MarkDirty, so watchers never see the new position with
    // the old rotation.
    m_localPosition = position;
    m_localRotation = Quaternion::Normalize(rotation);
    MarkDirty();
}

Vector3 Transform::position() const
{
    // A root's world pose is its local one: reading it needs no matrix.
    if (m_parent == nullptr)
        return m_localPosition;
    UpdateWorld();
    return m_worldPosition;
}

void Transform::SetPosition(const Vector3& value)
{
    if (m_parent != nullptr)
        SetLocalPosition(m_parent->InverseTransformPoint(value));
    else
        SetLocalPosition(value);
}

Quaternion Transform::rotation() const
{
    if (m_parent == nullptr)
        return m_localRotation;
    UpdateWorld();
    return m_worldRotation;
}

void Transform::SetRotation(const Quaternion& value)
{
    // World rotation is parent * local, so the local one is inverse(parent) * world.
    if (m_parent != nullptr)
        SetLocalRotation(Quaternion::Inverse(m_parent->rotation()) * value);
    else
        SetLocalRotation(value);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation)
{
    if (m_parent != nullptr)
        SetLocalPositionAndRotation(m_parent->InverseTransformPoint(position),
                                    Quaternion::Inverse(m_parent->rotation()) * rotation);
    else
        SetLocalPositionAndRotation(position, rotation);
}

Vector3 Transform::lossyScale() const
{
    if (m_parent == nullptr)
        return m_localScale;
    // Multiplies the scales per axis up the chain and ignores rotation: a parent at (2, 1, 1) and
    // a local (3, 1, 1) give (6, 1, 1).
    return Vector3::Scale(m_parent->lossyScale(), m_localScale);
}

void Transform::SetForward(const Vector3& direction)
{
    SetRotation(Quaternion::LookRotation(direction, Vector3::up()));
}

void Transform::SetRight(const Vector3& direction)
{
    SetRotation(Quaternion::FromToRotation(Vector3::right(), direction));
}

void Transform::SetUp(const Vector3& direction)
{
    SetRotation(Quaternion::FromToRotation(Vector3::up(), direction));
}

const Matrix4x4& Transform::localToWorldMatrix() const
{
    UpdateWorld();
    return m_localToWorld;
}

Matrix4x4 Transform::worldToLocalMatrix() const
{
    return localToWorldMatrix().inverse();
}

Vector3 Transform::TransformPoint(const Vector3& point) const
{
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const
{
    // Uses the rotation alone, so scale does not alter the length; TransformVector goes through
    // the matrix and does apply scale.
    return rotation() * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const
{
    return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const
{
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const
{
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const
{
    return worldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, Space relativeTo)
{
    // TransformDirection leaves scale out, so a step of 1 along an own axis is one world unit even
    // under a scaled parent.
    if (relativeTo == Space::SELF)
        SetPosition(position() + TransformDirection(translation));
    else
        SetPosition(position() + translation);
}

namespace {

// A turn about one axis in float: the per-frame turns of behaviours. Quarter turns and
// several axes go through Quaternion::Euler, whose components are exact for quarter turns.
Quaternion EulerTurn(const Vector3& degrees)
{
    const int axes = (degrees.x != 0.0f ? 1 : 0) + (degrees.y != 0.0f ? 1 : 0) + (degrees.z != 0.0f ? 1 : 0);
    if (axes != 1)
        return Quaternion::Euler(degrees);
    // Two of the three are zero here, so the sum is the one angle that is set.
    const float angle = degrees.x + degrees.y + degrees.z;
    if (std::fmod(angle, 90.0f) == 0.0f)
        return Quaternion::Euler(degrees);
    // Degrees to half the angle in radians, as a quaternion needs: 60 about y gives PI / 6, so the
    // result is about (0, 0.5, 0, 0.866).
    const float half = angle * (Mathf::PI / 360.0f);
    float s = 0.0f;
    float c = 0.0f;
    PortableMath::SinCos(half, s, c);
    if (degrees.x != 0.0f)
        return {s, 0.0f, 0.0f, c};
    if (degrees.y != 0.0f)
        return {0.0f, s, 0.0f, c};
    return {0.0f, 0.0f, s, c};
}

} // namespace

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo)
{
    const Quaternion delta = EulerTurn(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::SELF)
        SetLocalRotation(m_localRotation * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo)
{
    if (relativeTo == Space::SELF)
        SetLocalRotation(m_localRotation * Quaternion::AngleAxis(degrees, axis));
    else
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp)
{
    const Vector3 direction = worldPoint - position();
    // A point at the transform's own position gives no direction to face, so the rotation is kept.
    if (direction.normalized() == Vector3::zero())
        return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp)
{
    LookAt(target.position(), worldUp);
}

Transform* Transform::root() const
{
    const Transform* t = this;
    while (t->m_parent != nullptr)
        t = t->m_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty())
    {
        const size_t slash = path.find('/');
        // For "a/b" this takes "a" and leaves "b" for the next round. The first child with that
        // name is followed without going back: if a second "a" holds the "b", the result is null.
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children)
        {
            if (child->gameObject()->name() == part)
            {
                next = child;
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and gives null.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* ancestor) const
{
    // Starts at this transform, so it counts as its own child. SetParent relies on that to refuse
    // parenting an object to itself.
    for (const Transform* t = this; t != nullptr; t = t->m_parent)
    {
        if (t == ancestor)
            return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const
{
    if (m_parent != nullptr)
    {
        auto it = std::find(m_parent->m_children.begin(), m_parent->m_children.end(), this);
        return static_cast<int>(it - m_parent->m_children.begin());
    }
    if (Scene* scene = gameObject()->scene())
    {
        const auto& roots = scene->GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        return static_cast<int>(it - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index)
{
    if (m_parent != nullptr)
    {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        // Clamped after the removal, so the index is the final place: moving A to 2 in [A, B, C]
        // leaves [B, C] and then gives [B, C, A].
        index = std::clamp(index, 0, static_cast<int>(siblings.size()));
        siblings.insert(siblings.begin() + index, this);
        return;
    }
    if (Scene* scene = gameObject()->scene())
    {
        scene->RemoveRoot(gameObject());
        scene->AddRoot(gameObject(), index);
    }
}

void Transform::SetAsLastSibling()
{
    // Larger than any real list: it is clamped to the end among children, and AddRoot appends when
    // the index is past the end.
    SetSiblingIndex(1 << 30);
}

void Transform::DetachChildren()
{
    // SetParent erases the child from m_children, which ends the loop; taking the last one shifts
    // no others.
    while (!m_children.empty())
        m_children.back()->SetParent(nullptr, true);
}

void Transform::AttachTo(Transform* parent, int index)
{
    // The newcomer may be unmarked, which would break the promise of a marked parent: later moves
    // would stop there and never reach it.
    parent->Unmark();
    m_parent = parent;
    auto& siblings = parent->m_children;
    if (index < 0 || index > static_cast<int>(siblings.size()))
        siblings.push_back(this);
    else
        siblings.insert(siblings.begin() + index, this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == m_parent)
        return;
    if (parent != nullptr && parent->IsChildOf(this))
    {
        Log::Error("Cannot parent an object under itself or its own child", gameObject());
        return;
    }
    GameObject* go = gameObject();
    // Read before the links change, since all three values are computed through the old parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    // Fetched now because RemoveRoot clears the object's m_scene.
    Scene* scene = go->scene();
    if (m_parent != nullptr)
    {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        m_parent = nullptr;
    }
    else if (scene != nullptr)
    {
        scene->RemoveRoot(go);
    }

    if (parent != nullptr)
    {
        AttachTo(parent, -1);
    }
    else if (scene != nullptr)
    {
        scene->AddRoot(go);
    }

    if (worldPositionStays)
    {
        if (m_parent != nullptr)
        {
            // AttachTo has already run, so m_parent is the new parent.
            m_localPosition = m_parent->InverseTransformPoint(worldPosition);
            m_localRotation =
                Quaternion::Normalize(Quaternion::Inverse(m_parent->rotation()) * worldRotation);
            const Vector3 parentScale = m_parent->lossyScale();
            // A world scale of 6 under a parent scale of 2 becomes 3. An axis the parent flattens
            // to 0 gets 0 instead of a division by zero.
            auto divide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
            m_localScale = Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                   divide(worldScale.z, parentScale.z));
        }
        else
        {
            m_localPosition = worldPosition;
            m_localRotation = worldRotation;
            m_localScale = worldScale;
        }
    }
    // Needed even when the local values were kept, because the same local pose under another
    // parent is a new world pose.
    MarkDirty();

    // Dormant objects are left out of the active-state refresh. A root has no parent to hold it
    // back, so it passes true.
    if (!go->m_dormant)
        go->RefreshActiveInHierarchy(m_parent == nullptr || m_parent->gameObject()->activeInHierarchy());
}

} // namespace engine
