#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

// Sets the scale factor of the Canvas on its object from the screen size.
// The canvas reads it whenever it lays out, so a new screen size takes
// effect at once.
class CanvasScaler : public Behaviour
{
public:
    enum class ScaleMode
    {
        // The canvas scale is m_scaleFactor, whatever the screen.
        CONSTANT_PIXEL_SIZE,
        // Layouts are authored at the reference resolution and scaled with
        // the screen.
        SCALE_WITH_SCREEN_SIZE,
    };
    enum class ScreenMatchMode
    {
        // Geometric blend of the width and height ratios: 0 matches the
        // width, 1 the height.
        MATCH_WIDTH_OR_HEIGHT,
        // The smaller ratio: the whole reference area stays on screen.
        EXPAND,
        // The larger ratio: the reference area fills the screen.
        SHRINK,
    };

    CanvasScaler();
    ~CanvasScaler() override;

    static void Reflect(TypeBuilder<CanvasScaler>& type);

    ScaleMode uiScaleMode() const { return m_uiScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { m_uiScaleMode = mode; }
    // CONSTANT_PIXEL_SIZE: 1 by default.
    float scaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float value) { m_scaleFactor = value; }
    // SCALE_WITH_SCREEN_SIZE: 800 x 600 by default.
    const Vector2& referenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(const Vector2& value) { m_referenceResolution = value; }
    ScreenMatchMode screenMatchMode() const { return m_screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_screenMatchMode = mode; }
    // In [0, 1]; 0 by default.
    float matchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);

    // The scale for a screen of that size in pixels. A reference dimension of
    // 0 or less counts as a ratio of 1 on that axis.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;

private:
    ScaleMode m_uiScaleMode = ScaleMode::CONSTANT_PIXEL_SIZE;
    float m_scaleFactor = 1.0f;
    Vector2 m_referenceResolution{800.0f, 600.0f};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT;
    float m_matchWidthOrHeight = 0.0f;
};

template <> struct EnumNames<CanvasScaler::ScaleMode>
{
    static bool TryParse(std::string_view name, CanvasScaler::ScaleMode& value);
};
template <> struct EnumNames<CanvasScaler::ScreenMatchMode>
{
    static bool TryParse(std::string_view name, CanvasScaler::ScreenMatchMode& value);
};

} // namespace engine
