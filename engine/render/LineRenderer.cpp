/*
 * Stores a polyline with its width and colour settings and answers what is needed to draw it:
 * world points, width and colour along the line, and a box around it. The setters keep points
 * exactly as given; GetWorldPosition() applies the transform on demand, and bounds() is built on
 * it, so a local-space line follows its object without any update call.
 */
#include "engine/render/LineRenderer.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <string>

namespace engine {

LineRenderer::LineRenderer() = default;

LineRenderer::~LineRenderer() = default;

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& type)
{
    type.Base<Renderer>();
    type.Field("m_positions", &LineRenderer::m_positions);
    type.Field("m_useWorldSpace", &LineRenderer::m_useWorldSpace);
    type.Field("m_loop", &LineRenderer::m_loop);
    type.Field("m_startWidth", &LineRenderer::m_startWidth);
    type.Field("m_endWidth", &LineRenderer::m_endWidth);
    type.Field("m_widthMultiplier", &LineRenderer::m_widthMultiplier);
    type.Field("m_widthCurve", &LineRenderer::m_widthCurve);
    type.Field("m_startColor", &LineRenderer::m_startColor);
    type.Field("m_endColor", &LineRenderer::m_endColor);
}

void LineRenderer::SetPositionCount(int count)
{
    // A negative count becomes 0 before the cast, which would otherwise turn it into an enormous
    // size.
    m_positions.resize(static_cast<size_t>(std::max(0, count)), Vector3::zero());
}

void LineRenderer::SetPosition(int index, const Vector3& position)
{
    if (index < 0 || index >= positionCount())
    {
        Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " out of range (" +
                       std::to_string(positionCount()) + " positions)",
                   this);
        return;
    }
    m_positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= positionCount())
    {
        Log::Error("LineRenderer.GetPosition: index " + std::to_string(index) + " out of range (" +
                       std::to_string(positionCount()) + " positions)",
                   this);
        return Vector3::zero();
    }
    return m_positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions)
{
    m_positions = positions;
}

int LineRenderer::GetPositions(std::vector<Vector3>& out) const
{
    out = m_positions;
    return positionCount();
}

Vector3 LineRenderer::GetWorldPosition(int index) const
{
    // Unlike GetPosition(), a bad index is not logged here.
    if (index < 0 || index >= positionCount())
        return Vector3::zero();
    const Vector3& point = m_positions[static_cast<size_t>(index)];
    // Without an object there is no transform to apply, so the point is returned as stored.
    if (m_useWorldSpace || gameObject() == nullptr)
        return point;
    return transform()->TransformPoint(point);
}

float LineRenderer::WidthAt(float t) const
{
    const float clamped = Mathf::Clamp01(t);
    // One key is enough for the curve to replace both widths. Without keys, widths 0.1 and 0.3
    // with multiplier 2 give 0.2 * 2 = 0.4 at t = 0.5.
    const float width = m_widthCurve.length() > 0 ? m_widthCurve.Evaluate(clamped)
                                                  : Mathf::Lerp(m_startWidth, m_endWidth, clamped);
    return width * m_widthMultiplier;
}

void LineRenderer::SetColor(const Color& color)
{
    m_startColor = color;
    m_endColor = color;
}

Color LineRenderer::ColorAt(float t) const
{
    return Color::Lerp(m_startColor, m_endColor, t);
}

Bounds LineRenderer::bounds() const
{
    if (m_positions.empty())
        return Renderer::bounds();
    // Starts as a zero-size box on the first point, so the world origin is not drawn in when the
    // line lies elsewhere.
    Bounds box(GetWorldPosition(0), Vector3::zero());
    for (int i = 1; i < positionCount(); ++i)
        box.Encapsulate(GetWorldPosition(i));
    return box;
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::LineRenderer);
