/*
 * Lists the image's serialised fields, bounds its fill amount and turns enum names into values.
 * Nothing here draws: the setters and field bindings only store state.
 */
#include "engine/ui/Image.h"

#include "engine/content/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

Image::Image() = default;

Image::~Image() = default;

void Image::Reflect(TypeBuilder<Image>& type)
{
    type.Base<Graphic>();
    type.Field("m_sprite", &Image::m_sprite);
    type.Field("m_type", &Image::m_type);
    type.Field("m_fillMethod", &Image::m_fillMethod);
    type.Field("m_fillAmount", &Image::m_fillAmount);
    type.Field("m_fillOrigin", &Image::m_fillOrigin);
    type.Field("m_fillClockwise", &Image::m_fillClockwise);
    type.Field("m_preserveAspect", &Image::m_preserveAspect);
}

void Image::SetFillAmount(float amount)
{
    // NaN has to be caught first, because std::clamp would hand it back unchanged: both of its
    // comparisons are false. The previous amount then stays, while 1.4 is stored as 1 and -0.2 as
    // 0.
    if (!std::isnan(amount))
        m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

bool EnumNames<Image::Type>::TryParse(std::string_view name, Image::Type& value)
{
    // The table is written by hand, so a new Type enumerator needs a row here before its name can
    // be parsed.
    static constexpr EnumName<Image::Type> TABLE[] = {
        {"SIMPLE", Image::Type::SIMPLE},
        {"SLICED", Image::Type::SLICED},
        {"TILED", Image::Type::TILED},
        {"FILLED", Image::Type::FILLED},
    };
    return TryParseEnumName(TABLE, name, value);
}

bool EnumNames<Image::FillMethod>::TryParse(std::string_view name, Image::FillMethod& value)
{
    static constexpr EnumName<Image::FillMethod> TABLE[] = {
        {"HORIZONTAL", Image::FillMethod::HORIZONTAL},
        {"VERTICAL", Image::FillMethod::VERTICAL},
        {"RADIAL_360", Image::FillMethod::RADIAL_360},
    };
    return TryParseEnumName(TABLE, name, value);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Image);
