#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

// A sprite (by name) drawn over the element's rectangle, tinted by the
// colour, or the plain colour when the sprite name is empty.
class Image : public Graphic
{
public:
    enum class Type
    {
        SIMPLE,
        SLICED,
        TILED,
        // Only the fillAmount part of the sprite shows, along fillMethod.
        FILLED,
    };
    enum class FillMethod
    {
        HORIZONTAL,
        VERTICAL,
        RADIAL_360,
    };

    Image();
    ~Image() override;

    static void Reflect(TypeBuilder<Image>& type);

    // A sprite resource name ("UI/Heart"); empty by default.
    const std::string& sprite() const { return m_sprite; }
    void SetSprite(std::string sprite) { m_sprite = std::move(sprite); }

    Type type() const { return m_type; }
    void SetType(Type type) { m_type = type; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    // In [0, 1]; 1 by default. NaN is ignored.
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    // Horizontal: 0 fills from the left, 1 from the right; vertical: 0 from
    // the bottom, 1 from the top; radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }
    // Radial fills only; true by default.
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool value) { m_fillClockwise = value; }
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool value) { m_preserveAspect = value; }

private:
    std::string m_sprite;
    Type m_type = Type::SIMPLE;
    FillMethod m_fillMethod = FillMethod::HORIZONTAL;
    float m_fillAmount = 1.0f;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
};

template <> struct EnumNames<Image::Type>
{
    static bool TryParse(std::string_view name, Image::Type& value);
};
template <> struct EnumNames<Image::FillMethod>
{
    static bool TryParse(std::string_view name, Image::FillMethod& value);
};

} // namespace engine
