/*
 * Keeps a list of enabled canvases and works out which are roots, how they stack and how large
 * their rectangles are. OnEnable and OnDisable maintain s_live, which the static methods walk in
 * enable order. Drive pins a root to the screen using scaleFactor, so a change of screen size or
 * scale shows up when it next runs.
 */
#include "engine/ui/Canvas.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

Canvas::Canvas() = default;

Canvas::~Canvas()
{
    // Also covers a canvas destroyed while still listed, so the static list never holds a dangling
    // pointer.
    std::erase(s_live, this);
}

void Canvas::Reflect(TypeBuilder<Canvas>& type)
{
    type.Base<Behaviour>();
    type.Field("m_sortingOrder", &Canvas::m_sortingOrder);
    type.Field("m_scaleFactor", &Canvas::m_scaleFactor);
}

void Canvas::Awake()
{
    if (GetComponent<RectTransform>() == nullptr)
        gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable()
{
    s_live.push_back(this);
    // A canvas is what makes pointer events worth dispatching.
    World::Current().System<EventSystem>();
}

void Canvas::OnDisable()
{
    std::erase(s_live, this);
}

float Canvas::scaleFactor() const
{
    float scale = m_scaleFactor;
    if (const CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->enabled())
        scale = scaler->ComputeScaleFactor(static_cast<float>(Screen::width()),
                                           static_cast<float>(Screen::height()));
    // The negated test also catches NaN, which becomes 1; zero and negative scales become the
    // minimum. Drive divides by this result, so it must stay above zero.
    if (!(scale >= MINIMUM_SCALE_FACTOR))
        return std::isnan(scale) ? 1.0f : MINIMUM_SCALE_FACTOR;
    return scale;
}

void Canvas::SetScaleFactor(float value)
{
    if (!std::isnan(value))
        m_scaleFactor = value;
}

// Only the presence of a canvas above is tested, not whether it is enabled, so disabling a parent
// canvas does not turn this one into a root.
bool Canvas::isRootCanvas() const
{
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent())
    {
        if (t->gameObject()->GetComponent<Canvas>() != nullptr)
            return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() const
{
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent())
    {
        if (Canvas* canvas = t->gameObject()->GetComponent<Canvas>())
            root = canvas;
    }
    return root;
}

RectTransform* Canvas::rectTransform() const
{
    return GetComponent<RectTransform>();
}

void Canvas::GetRootCanvasesTopmostFirst(std::vector<Canvas*>& out)
{
    out.clear();
    for (Canvas* canvas : s_live)
    {
        if (canvas->isRootCanvas())
            out.push_back(canvas);
    }
    // Enable order reversed, then a stable sort by order: ties keep the later one first.
    std::reverse(out.begin(), out.end());
    // With A at order 1 and B, C at order 0, enabled in that order, the reversed list C, B, A
    // sorts to A, C, B.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->m_sortingOrder > b->m_sortingOrder; });
}

void Canvas::ForceUpdateCanvases()
{
    for (Canvas* canvas : s_live)
    {
        if (!canvas->isRootCanvas())
            continue;
        if (const RectTransform* rect = canvas->rectTransform())
            rect->UpdateSubtree();
    }
}

// A 1920 x 1080 screen at scale 2 gives a 960 x 540 rectangle, which the local scale of 2 brings
// back to full screen size. The pivot is central, so the position is the screen centre.
void Canvas::Drive(RectTransform& rect) const
{
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    const float scale = scaleFactor();
    rect.m_anchorMin = Vector2::zero();
    rect.m_anchorMax = Vector2::zero();
    rect.m_pivot = Vector2(0.5f, 0.5f);
    rect.m_sizeDelta = Vector2(width / scale, height / scale);

    Transform* t = transform();
    const Vector3 centre(width * 0.5f, height * 0.5f, 0.0f);
    const Vector3 position = t->position();
    // Each setter runs only when its value differs, so a canvas already in place is not written
    // again.
    if (position.x != centre.x || position.y != centre.y || position.z != centre.z)
        t->SetPosition(centre);
    const Quaternion rotation = t->rotation();
    if (rotation.x != 0.0f || rotation.y != 0.0f || rotation.z != 0.0f)
        t->SetRotation(Quaternion::identity());
    const Vector3& localScale = t->localScale();
    if (localScale.x != scale || localScale.y != scale || localScale.z != 1.0f)
        t->SetLocalScale(Vector3(scale, scale, 1.0f));

    // Read back after the writes above, because under a parent the local position can differ from
    // the screen centre. The anchored, written and synced values must all hold this same position.
    const Vector3 local = t->localPosition();
    rect.m_anchoredPosition = Vector2(local.x, local.y);
    rect.m_writtenLocal = rect.m_anchoredPosition;
    rect.m_syncReference = Vector2::zero();
    rect.m_syncAnchored = rect.m_anchoredPosition;
    rect.m_synced = true;
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Canvas);
