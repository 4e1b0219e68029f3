/*
 * Converts colours between RGB and hue, saturation and value by splitting the hue circle into six
 * sectors. Both directions use the same sector numbering, with red at 0, green at 2 and blue at 4.
 */
#include "engine/math/Color.h"

namespace engine {

Color Color::HSVToRGB(float h, float s, float v)
{
    if (s <= 0.0f)
    {
        return {v, v, v, 1.0f};
    }
    const float sector = (h - std::floor(h)) * 6.0f;
    // A tiny negative h can round to a full turn, giving sector 6; the remainder maps it back to
    // 0.
    const int index = static_cast<int>(sector) % 6;
    const float f = sector - static_cast<float>(static_cast<int>(sector));
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (index)
    {
    case 0:
        return {v, t, p, 1.0f};
    case 1:
        return {q, v, p, 1.0f};
    case 2:
        return {p, v, t, 1.0f};
    case 3:
        return {p, q, v, 1.0f};
    case 4:
        return {t, p, v, 1.0f};
    default:
        return {v, p, q, 1.0f};
    }
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v)
{
    const float max = rgb.maxColorComponent();
    const float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    if (delta <= 0.0f)
    {
        h = 0.0f;
        return;
    }
    float sector = 0.0f;
    if (max == rgb.r)
    {
        sector = (rgb.g - rgb.b) / delta;
    }
    else if (max == rgb.g)
    {
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    }
    else
    {
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    }
    h = sector / 6.0f;
    // Red with more blue than green gives a negative sector: (1, 0, 0.5) yields -0.5 / 6, which
    // wraps to about 0.917.
    if (h < 0.0f)
    {
        h += 1.0f;
    }
    if (h >= 1.0f)
    {
        h = 0.0f;
    }
}

} // namespace engine
