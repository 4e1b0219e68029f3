/*
 * Turns anchors, pivot, size and anchored position into a rectangle and a Transform local
 * position, and back again when something else moves the Transform. Sizes are found by walking up
 * the parents through ParentRect and RectIn; positions go through Sync and SyncWith, which compare
 * the Transform with the last written state and decide which side wins. The public world and
 * screen queries first sync the ancestors, outermost first. UpdateSubtree then works downwards,
 * handing each rectangle to the children. An object with a root Canvas is driven by that canvas
 * instead.
 */
#include "engine/ui/RectTransform.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool SameXY(const Vector2& a, float x, float y)
{
    return a.x == x && a.y == y;
}
bool Same(const Vector2& a, const Vector2& b)
{
    return a.x == b.x && a.y == b.y;
}

RectTransform* RectOf(const Transform* transform)
{
    return transform != nullptr ? transform->gameObject()->GetComponent<RectTransform>() : nullptr;
}

} // namespace

RectTransform::RectTransform() = default;

RectTransform::~RectTransform() = default;

void RectTransform::Reflect(TypeBuilder<RectTransform>& type)
{
    type.Field("m_anchorMin", &RectTransform::m_anchorMin);
    type.Field("m_anchorMax", &RectTransform::m_anchorMax);
    type.Field("m_pivot", &RectTransform::m_pivot);
    type.Field("m_sizeDelta", &RectTransform::m_sizeDelta);
    type.Field("m_anchoredPosition", &RectTransform::m_anchoredPosition);
}

void RectTransform::SetAnchorMin(const Vector2& value)
{
    // Takes in an outside move while the old anchors still count, as SetAnchorMax and SetPivot do
    // too. With the reference at 0 and the transform moved to 30, anchoredPosition becomes 30; if
    // the new anchors put the reference at 50, the second Sync writes 80. Without this call the
    // move would be measured from 50, giving -20.
    Sync();
    m_anchorMin = value;
    Sync();
}

void RectTransform::SetAnchorMax(const Vector2& value)
{
    Sync();
    m_anchorMax = value;
    Sync();
}

void RectTransform::SetPivot(const Vector2& value)
{
    Sync();
    m_pivot = value;
    Sync();
}

void RectTransform::SetSizeDelta(const Vector2& value)
{
    Sync();
    // No Sync follows, since AnchorReference does not read the size: the pivot stays put and the
    // rectangle grows around it.
    m_sizeDelta = value;
}

Vector2 RectTransform::anchoredPosition() const
{
    Sync();
    return m_anchoredPosition;
}

void RectTransform::SetAnchoredPosition(const Vector2& value)
{
    // A pending outside move has to be absorbed first, or the Sync below would find it and
    // overwrite the new value.
    Sync();
    m_anchoredPosition = value;
    Sync();
}

Vector2 RectTransform::offsetMin() const
{
    const Vector2 position = anchoredPosition();
    return {position.x - m_sizeDelta.x * m_pivot.x, position.y - m_sizeDelta.y * m_pivot.y};
}

void RectTransform::SetOffsetMin(const Vector2& value)
{
    // Moves one corner and keeps the other. With pivot 0.5, size 100 and position 0, offsetMin is
    // -50; setting -30 gives offset 20, size 80 and position 10, so offsetMin is 10 - 40 = -30 and
    // offsetMax stays 50.
    const Vector2 offset = value - offsetMin();
    m_sizeDelta -= offset;
    SetAnchoredPosition(anchoredPosition() +
                        Vector2{offset.x * (1.0f - m_pivot.x), offset.y * (1.0f - m_pivot.y)});
}

Vector2 RectTransform::offsetMax() const
{
    const Vector2 position = anchoredPosition();
    return {position.x + m_sizeDelta.x * (1.0f - m_pivot.x), position.y + m_sizeDelta.y * (1.0f - m_pivot.y)};
}

void RectTransform::SetOffsetMax(const Vector2& value)
{
    const Vector2 offset = value - offsetMax();
    m_sizeDelta += offset;
    // The pivot's share of the growth moves the position, which leaves offsetMin where it was.
    SetAnchoredPosition(anchoredPosition() + Vector2{offset.x * m_pivot.x, offset.y * m_pivot.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const Rect parent = ParentRect();
    Vector2 delta = m_sizeDelta;
    // Inverts RectIn for one axis: with a parent 400 wide and anchors 0.25 to 0.75, a size of 300
    // needs a delta of 300 - 200 = 100.
    if (axis == Axis::HORIZONTAL)
        delta.x = size - parent.width * (m_anchorMax.x - m_anchorMin.x);
    else
        delta.y = size - parent.height * (m_anchorMax.y - m_anchorMin.y);
    SetSizeDelta(delta);
}

Rect RectTransform::rect() const
{
    if (Canvas* canvas = DrivingCanvas())
    {
        canvas->Drive(const_cast<RectTransform&>(*this));
        // A driven rectangle ignores its parent: against a zero rectangle the anchors add nothing
        // and the size is sizeDelta alone.
        return RectIn(Rect());
    }
    return RectIn(ParentRect());
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    // TransformPoint uses the world pose, so pending layout changes in the ancestors must be
    // written before it runs.
    ForceUpdateRectTransforms();
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Transform* t = transform();
    for (Vector3& corner : corners)
        corner = t->TransformPoint(corner);
    return corners;
}

Rect RectTransform::screenRect() const
{
    const std::array<Vector3, 4> corners = GetWorldCorners();
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    for (const Vector3& c : corners)
    {
        xMin = std::min(xMin, c.x);
        xMax = std::max(xMax, c.x);
        yMin = std::min(yMin, c.y);
        yMax = std::max(yMax, c.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

bool RectTransform::ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint) const
{
    ForceUpdateRectTransforms();
    return LocalPointOf(screenPoint, localPoint);
}

bool RectTransform::LocalPointOf(const Vector2& screenPoint, Vector2& localPoint) const
{
    // Screen-space canvases look straight down z, so only the x and y of the
    // local axes matter: solve origin + u * axisX + v * axisY = point.
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const Vector3 origin = m.MultiplyPoint3x4(Vector3::zero());
    const Vector3 axisX = m.MultiplyPoint3x4(Vector3::right()) - origin;
    const Vector3 axisY = m.MultiplyPoint3x4(Vector3::up()) - origin;
    const double det = static_cast<double>(axisX.x) * axisY.y - static_cast<double>(axisX.y) * axisY.x;
    // Parallel or collapsed axes leave no unique solution. The negated test also rejects a NaN
    // determinant, and localPoint is left untouched on failure.
    if (!(std::fabs(det) > 1e-12))
        return false;
    const double px = static_cast<double>(screenPoint.x) - origin.x;
    const double py = static_cast<double>(screenPoint.y) - origin.y;
    // Cramer's rule on the two axes, in double so that the products lose less precision.
    const double u = (px * axisY.y - py * axisY.x) / det;
    const double v = (axisX.x * py - axisX.y * px) / det;
    localPoint = {static_cast<float>(u), static_cast<float>(v)};
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const
{
    Vector2 local;
    // The order matters: `local` holds a result only once the conversion has succeeded.
    return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

void RectTransform::ForceUpdateRectTransforms() const
{
    // Ancestors first: a child's world pose depends on their local positions.
    const RectTransform* chain[64];
    int count = 0;
    for (const Transform* t = transform(); t != nullptr && count < 64; t = t->parent())
    {
        if (const RectTransform* r = RectOf(t))
            chain[count++] = r;
    }
    for (int i = count - 1; i >= 0; --i)
        chain[i]->Sync();
}

void RectTransform::UpdateSubtree() const
{
    ForceUpdateRectTransforms();
    SyncSubtree(rect());
}

Rect RectTransform::ParentRect() const
{
    const RectTransform* parent = RectOf(transform()->parent());
    return parent != nullptr ? parent->rect() : Rect();
}

Rect RectTransform::RectIn(const Rect& parentRect) const
{
    const float width = parentRect.width * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x;
    const float height = parentRect.height * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y;
    // The corner lies at minus pivot times size, which makes the pivot the local origin: width 300
    // and pivot 0.5 start at x = -150.
    return {-m_pivot.x * width, -m_pivot.y * height, width, height};
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const
{
    // For a parent from x = -200 with width 400 and anchors 0.25 and 0.75, x0 is -100 and x1 is
    // 100; pivot 0.5 then gives a reference of 0.
    const float x0 = parentRect.x + m_anchorMin.x * parentRect.width;
    const float x1 = parentRect.x + m_anchorMax.x * parentRect.width;
    const float y0 = parentRect.y + m_anchorMin.y * parentRect.height;
    const float y1 = parentRect.y + m_anchorMax.y * parentRect.height;
    return {x0 + (x1 - x0) * m_pivot.x, y0 + (y1 - y0) * m_pivot.y};
}

Canvas* RectTransform::DrivingCanvas() const
{
    Canvas* canvas = GetComponent<Canvas>();
    // A nested canvas that is not a root is laid out like any other child.
    return canvas != nullptr && canvas->isRootCanvas() ? canvas : nullptr;
}

void RectTransform::Sync() const
{
    if (Canvas* canvas = DrivingCanvas())
        canvas->Drive(const_cast<RectTransform&>(*this));
    else
        SyncWith(ParentRect());
}

void RectTransform::SyncWith(const Rect& parentRect) const
{
    Transform* t = transform();
    const Vector3 local = t->localPosition();
    const Vector2 reference = AnchorReference(parentRect);
    // Until the first sync there is no written position to compare with, so the layout fields win
    // over whatever x and y the transform holds.
    if (m_synced && !SameXY(m_writtenLocal, local.x, local.y))
    {
        // Moved from outside since the last sync: the transform wins.
        m_anchoredPosition = {local.x - reference.x, local.y - reference.y};
        m_writtenLocal = {local.x, local.y};
        m_syncReference = reference;
        m_syncAnchored = m_anchoredPosition;
        return;
    }
    // Both inputs of the target are unchanged and the transform has not moved, so there is nothing
    // to write.
    if (m_synced && Same(reference, m_syncReference) && Same(m_anchoredPosition, m_syncAnchored))
        return;
    const Vector2 target = reference + m_anchoredPosition;
    // Layout owns only x and y; the transform's z is carried over.
    if (!SameXY(target, local.x, local.y))
        t->SetLocalPosition(Vector3(target.x, target.y, local.z));
    m_writtenLocal = target;
    m_syncReference = reference;
    m_syncAnchored = m_anchoredPosition;
    m_synced = true;
}

void RectTransform::SyncSubtree(const Rect& parentRect) const
{
    // `parentRect` is this object's rectangle; children without a
    // RectTransform pass a zero one down.
    struct Walker
    {
        static void Children(const Transform* t, const Rect& rect)
        {
            for (const Transform* child : t->children())
            {
                if (const RectTransform* r = RectOf(child))
                {
                    // A driven canvas takes its size from Drive, so the rectangle handed down is
                    // dropped and its children start from its own.
                    if (r->DrivingCanvas() != nullptr)
                    {
                        r->Sync();
                        Children(child, r->rect());
                        continue;
                    }
                    // Uses the rectangle at hand, where Sync would climb through the parents again
                    // for each child. The child's own rectangle is then worked out from the same
                    // one.
                    r->SyncWith(rect);
                    Children(child, r->RectIn(rect));
                }
                else
                {
                    // Matches ParentRect, which also gives a zero rectangle when the direct parent
                    // has no RectTransform.
                    Children(child, Rect());
                }
            }
        }
    };
    Walker::Children(transform(), parentRect);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::RectTransform);
