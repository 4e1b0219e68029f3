#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of every visible UI element (images, text): a tint colour and whether
// the element catches pointer presses. Its area is its RectTransform's
// rectangle; one is added when the object has none.
class Graphic : public Behaviour
{
public:
    Graphic();
    ~Graphic() override;

    static void Reflect(TypeBuilder<Graphic>& type);

    void Awake() override;

    // White by default.
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }

    // True by default: presses over the element stop here, whether or not
    // anything handles them.
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value) { m_raycastTarget = value; }

    RectTransform* rectTransform() const;
    // The nearest canvas at or above the element; null outside any canvas.
    Canvas* canvas() const;

    // Whether a press at the screen point lands on this element: live,
    // a raycast target, inside the rectangle, and no canvas group above
    // letting presses through.
    bool Raycast(const Vector2& screenPoint) const;

private:
    Color m_color = Color::white();
    bool m_raycastTarget = true;
};

} // namespace engine
