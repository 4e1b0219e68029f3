#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

// A polyline through its positions, drawn as a camera-facing strip by the
// renderer. Positions are in world space, or, with useWorldSpace off, in
// the object's local space (the line then moves with its transform).
//
// Width at a point a fraction t along the line (by vertex index) is
// widthCurve(t) when the curve has keys, else the linear blend of
// startWidth and endWidth, times widthMultiplier. Colour blends from
// startColor to endColor the same way.
class LineRenderer : public Renderer
{
public:
    LineRenderer();
    ~LineRenderer() override;

    int positionCount() const { return static_cast<int>(m_positions.size()); }
    // Grows with zero points or drops the tail.
    void SetPositionCount(int count);
    // Out of range: logged and ignored.
    void SetPosition(int index, const Vector3& position);
    // Out of range: logged, zero returned.
    Vector3 GetPosition(int index) const;
    // Replaces all positions; the count follows the list.
    void SetPositions(const std::vector<Vector3>& positions);
    const std::vector<Vector3>& positions() const { return m_positions; }
    // Copies the positions into out (resized to positionCount).
    int GetPositions(std::vector<Vector3>& out) const;
    // The point in world space, whatever the line's space. Out of range: zero.
    Vector3 GetWorldPosition(int index) const;

    bool useWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool value) { m_useWorldSpace = value; }
    bool loop() const { return m_loop; }
    void SetLoop(bool value) { m_loop = value; }

    float startWidth() const { return m_startWidth; }
    void SetStartWidth(float width) { m_startWidth = width; }
    float endWidth() const { return m_endWidth; }
    void SetEndWidth(float width) { m_endWidth = width; }
    float widthMultiplier() const { return m_widthMultiplier; }
    void SetWidthMultiplier(float value) { m_widthMultiplier = value; }
    const AnimationCurve& widthCurve() const { return m_widthCurve; }
    void SetWidthCurve(AnimationCurve curve) { m_widthCurve = std::move(curve); }
    // Width at fraction t (clamped to [0, 1]) along the line.
    float WidthAt(float t) const;

    const Color& startColor() const { return m_startColor; }
    void SetStartColor(const Color& color) { m_startColor = color; }
    const Color& endColor() const { return m_endColor; }
    void SetEndColor(const Color& color) { m_endColor = color; }
    // Sets both ends.
    void SetColor(const Color& color);
    Color ColorAt(float t) const;

    // World box around the points; the object's position when there are none.
    Bounds bounds() const override;

    static void Reflect(TypeBuilder<LineRenderer>& type);

private:
    std::vector<Vector3> m_positions;
    bool m_useWorldSpace = true;
    bool m_loop = false;
    float m_startWidth = 0.1f;
    float m_endWidth = 0.1f;
    float m_widthMultiplier = 1.0f;
    AnimationCurve m_widthCurve;
    Color m_startColor = Color::white();
    Color m_endColor = Color::white();
};

} // namespace engine
