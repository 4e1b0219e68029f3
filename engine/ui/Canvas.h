#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

#include <vector>

namespace engine {

class RectTransform;

// A screen-space overlay: the root of a UI tree, drawn over the 3D view.
// A root canvas (one with no canvas above it) drives its own RectTransform:
// it covers the screen, its rectangle is the screen size divided by the
// scale factor, and its world units are screen pixels, origin bottom-left.
// Canvases nested under another canvas are plain parts of that tree.
class Canvas : public Behaviour
{
public:
    Canvas();
    ~Canvas() override;

    static void Reflect(TypeBuilder<Canvas>& type);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Root canvases with a higher order draw above and take presses first;
    // 0 by default. Equal orders: the one enabled later is on top.
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // Screen pixels per canvas unit: from an enabled
    // CanvasScaler on the same object when there is one, else the value set
    // here (1 by default). Never below MINIMUM_SCALE_FACTOR.
    float scaleFactor() const;
    void SetScaleFactor(float value);
    static constexpr float MINIMUM_SCALE_FACTOR = 1e-4f;

    bool isRootCanvas() const;
    // The topmost canvas at or above this one.
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    // Live root canvases, topmost first (sorting order, then enable order).
    static void GetRootCanvasesTopmostFirst(std::vector<Canvas*>& out);
    // Lays out every live canvas now, so Transforms below them hold their
    // RectTransform positions (input dispatch and drawing call this).
    static void ForceUpdateCanvases();

private:
    friend class RectTransform;
    // Makes the RectTransform cover the screen at the scale factor.
    void Drive(RectTransform& rect) const;

    int m_sortingOrder = 0;
    float m_scaleFactor = 1.0f;

    static inline std::vector<Canvas*> s_live;
};

} // namespace engine
