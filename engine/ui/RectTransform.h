#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>

namespace engine {

class Canvas;

// The layout of a UI object, carried next to its Transform. Sizes and
// positions are in canvas units (screen pixels divided by the canvas scale
// factor); the object's Transform stays the one truth for the pose.
//
// Anchors are fractions of the parent's rectangle. The pivot is the point of
// this rectangle (as a fraction of its size) that sits at
//   anchorReference = lerp(parentMin + anchorMin * parentSize,
//                          parentMin + anchorMax * parentSize, pivot)
//                     + anchoredPosition
// in the parent's local space, which is the Transform's local position (x, y).
// The size is (anchorMax - anchorMin) * parentSize + sizeDelta.
//
// The Transform's local position is written lazily, whenever this rectangle
// is read or set, and for every canvas at input dispatch
// (Canvas::ForceUpdateCanvases). A local position moved from outside (a
// tween, SetParent keeping the world pose) is taken over: anchoredPosition
// follows it. A parent without a RectTransform counts as a zero rectangle at
// its origin.
class RectTransform : public Component
{
public:
    enum class Axis
    {
        HORIZONTAL,
        VERTICAL,
    };

    RectTransform();
    ~RectTransform() override;

    static void Reflect(TypeBuilder<RectTransform>& type);

    // (0.5, 0.5) by default: centred in the parent.
    const Vector2& anchorMin() const { return m_anchorMin; }
    void SetAnchorMin(const Vector2& value);
    const Vector2& anchorMax() const { return m_anchorMax; }
    void SetAnchorMax(const Vector2& value);
    // (0.5, 0.5) by default.
    const Vector2& pivot() const { return m_pivot; }
    void SetPivot(const Vector2& value);
    // (100, 100) by default.
    const Vector2& sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(const Vector2& value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& value);
    // Lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& value);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& value);
    // Makes the size along the axis `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // This rectangle in its own local space: the pivot is the origin.
    Rect rect() const;
    // bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    // The corners in world space; for screen-space canvases, screen pixels.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The screen-aligned bounds of the world corners.
    Rect screenRect() const;
    // Whether the screen point falls inside the rectangle, rotation and scale
    // included. Edges follow Rect::Contains (min inside, max outside).
    bool ContainsScreenPoint(const Vector2& screenPoint) const;
    // The screen point in this rectangle's local space (pivot at the
    // origin); false when the rectangle has no area on screen (zero scale).
    bool ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint) const;

    // Writes the local positions of this object and its ancestors now.
    void ForceUpdateRectTransforms() const;
    // The same for a whole sub-tree (ancestors first): what the canvases use
    // before input and drawing.
    void UpdateSubtree() const;

private:
    // The rectangle of the parent, in the parent's local space.
    Rect ParentRect() const;
    Rect RectIn(const Rect& parentRect) const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    Canvas* DrivingCanvas() const;
    // ScreenPointToLocalPoint on the layout as it stands.
    bool LocalPointOf(const Vector2& screenPoint, Vector2& localPoint) const;
    void Sync() const;
    void SyncWith(const Rect& parentRect) const;
    void SyncSubtree(const Rect& parentRect) const;

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    mutable Vector2 m_anchoredPosition;

    // The local position (x, y) last written, to tell outside moves apart,
    // and what it was made of, so an unchanged layout writes nothing.
    mutable Vector2 m_writtenLocal;
    mutable Vector2 m_syncReference;
    mutable Vector2 m_syncAnchored;
    mutable bool m_synced = false;

    friend class Canvas;
    friend class EventSystem;
};

} // namespace engine
