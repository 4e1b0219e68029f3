/*
 * Computes the canvas scale from the screen size and the settings, without storing anything.
 * Canvas::scaleFactor calls ComputeScaleFactor when the scaler is enabled and applies the lower
 * limit and NaN handling to the result, so values are returned here without those checks. The
 * EnumNames parsers turn text names into the two enum settings.
 */
#include "engine/ui/CanvasScaler.h"
#include "engine/math/PortableMath.h"

#include "engine/content/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

CanvasScaler::CanvasScaler() = default;

CanvasScaler::~CanvasScaler() = default;

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& type)
{
    type.Base<Behaviour>();
    type.Field("m_uiScaleMode", &CanvasScaler::m_uiScaleMode);
    type.Field("m_scaleFactor", &CanvasScaler::m_scaleFactor);
    type.Field("m_referenceResolution", &CanvasScaler::m_referenceResolution);
    type.Field("m_screenMatchMode", &CanvasScaler::m_screenMatchMode);
    type.Field("m_matchWidthOrHeight", &CanvasScaler::m_matchWidthOrHeight);
}

void CanvasScaler::SetMatchWidthOrHeight(float value)
{
    // NaN has to be filtered out first, as clamp would pass it through.
    if (!std::isnan(value))
        m_matchWidthOrHeight = std::clamp(value, 0.0f, 1.0f);
}

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const
{
    if (m_uiScaleMode == ScaleMode::CONSTANT_PIXEL_SIZE)
        return m_scaleFactor;
    const double widthRatio =
        m_referenceResolution.x > 0.0f ? static_cast<double>(screenWidth) / m_referenceResolution.x : 1.0;
    const double heightRatio =
        m_referenceResolution.y > 0.0f ? static_cast<double>(screenHeight) / m_referenceResolution.y : 1.0;
    // For a 1600 x 600 screen and an 800 x 600 reference the ratios are 2 and 1, so EXPAND gives 1
    // and SHRINK gives 2.
    switch (m_screenMatchMode)
    {
    case ScreenMatchMode::EXPAND:
        return static_cast<float>(std::min(widthRatio, heightRatio));
    case ScreenMatchMode::SHRINK:
        return static_cast<float>(std::max(widthRatio, heightRatio));
    case ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT:
        break;
    }
    // The ends and equal ratios are exact; in between, blend in log space so
    // doubling the width and halving the height cancel out at 0.5.
    const double match = std::clamp(static_cast<double>(m_matchWidthOrHeight), 0.0, 1.0);
    if (match <= 0.0 || widthRatio == heightRatio)
        return static_cast<float>(widthRatio);
    if (match >= 1.0)
        return static_cast<float>(heightRatio);
    // Ratios 2 and 0.5 have logs 1 and -1; a match of 0.5 lands on 0, a scale of 1, where a plain
    // average would give 1.25.
    const double logWidth = PortableMath::Log2(widthRatio);
    const double logHeight = PortableMath::Log2(heightRatio);
    return static_cast<float>(PortableMath::Exp2(logWidth + (logHeight - logWidth) * match));
}

bool EnumNames<CanvasScaler::ScaleMode>::TryParse(std::string_view name, CanvasScaler::ScaleMode& value)
{
    // A new enumerator needs a row here before it can be parsed by name, and changing a name here
    // changes the text that is accepted.
    static constexpr EnumName<CanvasScaler::ScaleMode> TABLE[] = {
        {"CONSTANT_PIXEL_SIZE", CanvasScaler::ScaleMode::CONSTANT_PIXEL_SIZE},
        {"SCALE_WITH_SCREEN_SIZE", CanvasScaler::ScaleMode::SCALE_WITH_SCREEN_SIZE},
    };
    return TryParseEnumName(TABLE, name, value);
}

bool EnumNames<CanvasScaler::ScreenMatchMode>::TryParse(std::string_view name,
                                                        CanvasScaler::ScreenMatchMode& value)
{
    static constexpr EnumName<CanvasScaler::ScreenMatchMode> TABLE[] = {
        {"MATCH_WIDTH_OR_HEIGHT", CanvasScaler::ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT},
        {"EXPAND", CanvasScaler::ScreenMatchMode::EXPAND},
        {"SHRINK", CanvasScaler::ScreenMatchMode::SHRINK},
    };
    return TryParseEnumName(TABLE, name, value);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::CanvasScaler);
