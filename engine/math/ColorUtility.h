#pragma once

#include "engine/math/Color.h"

#include <string>

namespace engine {

// Colours to and from HTML notation.
struct ColorUtility
{
    // Accepts "#RGB", "#RGBA", "#RRGGBB" and "#RRGGBBAA" (hex digits in either case; a missing alpha
    // is opaque) and the names red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia,
    // white, silver, grey, gray, black, orange, brown, maroon, green, olive, navy, teal, aqua and
    // magenta (in any case) with their HTML values. On failure returns false and leaves out untouched.
    static bool TryParseHtmlString(const std::string& text, Color& out);
    // Six upper-case hex digits RRGGBB, no '#'; channels are clamped to [0, 1] and rounded.
    static std::string ToHtmlStringRGB(const Color& color);
    // Eight upper-case hex digits RRGGBBAA, no '#'.
    static std::string ToHtmlStringRGBA(const Color& color);
};

} // namespace engine
