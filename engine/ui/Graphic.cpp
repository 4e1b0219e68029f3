/*
 * Gives a UI element its rectangle, its nearest canvas and its hit test. Awake makes sure a
 * RectTransform exists, and Raycast later tests the screen point against it.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic::Graphic() = default;

Graphic::~Graphic() = default;

void Graphic::Reflect(TypeBuilder<Graphic>& type)
{
    type.Base<Behaviour>();
    type.Field("m_color", &Graphic::m_color);
    type.Field("m_raycastTarget", &Graphic::m_raycastTarget);
}

void Graphic::Awake()
{
    if (GetComponent<RectTransform>() == nullptr)
        gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const
{
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const
{
    // The walk starts at the element's own transform, so a canvas on the same object is found
    // before one on a parent.
    for (const Transform* t = transform(); t != nullptr; t = t->parent())
    {
        if (Canvas* found = t->gameObject()->GetComponent<Canvas>())
            return found;
    }
    return nullptr;
}

bool Graphic::Raycast(const Vector2& screenPoint) const
{
    if (!m_raycastTarget || !isActiveAndEnabled())
        return false;
    const RectTransform* rect = rectTransform();
    // The rectangle can be missing, for instance before Awake has run; the element then takes no
    // press.
    if (rect == nullptr || !rect->ContainsScreenPoint(screenPoint))
        return false;
    return CanvasGroup::AllowsRaycasts(gameObject());
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Graphic);
