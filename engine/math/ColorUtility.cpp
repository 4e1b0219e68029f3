/*
 * Converts between Color and HTML colour text. Parsing branches on a leading '#': with it the rest
 * must be hex digits, without it the whole text is looked up in a table of names. Formatting turns
 * each channel into two hex digits and adds no '#', so the caller must prepend one before the
 * result can be parsed again.
 */
#include "engine/math/ColorUtility.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

namespace {

struct NamedColor
{
    std::string_view name;
    std::uint32_t rgb;
};

// Names must be in lower case, because EqualsIgnoringCase folds only the text it is given. A new
// entry also needs the array size raised. Some values differ from the Color constants: "green" is
// 0x008000 here, while Color::green() has the full channel that "lime" has.
constexpr std::array<NamedColor, 23> NAMED_COLORS = {{
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x00008B},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},  {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500},  {"brown", 0xA52A2A},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
}};

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerName)
{
    if (text.size() != lowerName.size())
    {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != lowerName[i])
        {
            return false;
        }
    }
    return true;
}

constexpr float Channel(int byte)
{
    return static_cast<float>(byte) / 255.0f;
}

bool ParseHex(std::string_view digits, Color& out)
{
    const size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8)
    {
        return false;
    }
    // Every digit is checked before out is written, so a bad digit at the end still leaves out as
    // it was.
    std::array<int, 8> values{};
    for (size_t i = 0; i < count; ++i)
    {
        values[i] = HexValue(digits[i]);
        if (values[i] < 0)
        {
            return false;
        }
    }
    // Alpha starts at 255, so the forms with three or six digits come out opaque.
    std::array<int, 4> bytes = {0, 0, 0, 255};
    const bool shortForm = count <= 4;
    const size_t channels = shortForm ? count : count / 2;
    for (size_t c = 0; c < channels; ++c)
    {
        // One digit d stands for dd, i.e. d * 17.
        bytes[c] = shortForm ? values[c] * 17 : values[2 * c] * 16 + values[2 * c + 1];
    }
    out = Color(Channel(bytes[0]), Channel(bytes[1]), Channel(bytes[2]), Channel(bytes[3]));
    return true;
}

void AppendByte(std::string& text, float channel)
{
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    // Written so that NaN reads as 0.
    const float clamped = channel > 0.0f ? Mathf::Min(channel, 1.0f) : 0.0f;
    // A channel of 0.2 becomes byte 51, whose high and low halves are both 3, giving "33". The
    // clamp above keeps byte within 0 to 255, so both indexes stay inside DIGITS.
    const int byte = Mathf::RoundToInt(clamped * 255.0f);
    text += DIGITS[byte >> 4];
    text += DIGITS[byte & 15];
}

} // namespace

bool ColorUtility::TryParseHtmlString(const std::string& text, Color& out)
{
    if (!text.empty() && text[0] == '#')
    {
        return ParseHex(std::string_view(text).substr(1), out);
    }
    for (const NamedColor& named : NAMED_COLORS)
    {
        if (EqualsIgnoringCase(text, named.name))
        {
            // Unpacks 0xRRGGBB from the top byte down: orange, 0xFFA500, gives 255, 165 and 0
            // before scaling.
            out = Color(Channel(static_cast<int>((named.rgb >> 16) & 0xFF)),
                        Channel(static_cast<int>((named.rgb >> 8) & 0xFF)),
                        Channel(static_cast<int>(named.rgb & 0xFF)), 1.0f);
            return true;
        }
    }
    return false;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& color)
{
    std::string text;
    text.reserve(6);
    AppendByte(text, color.r);
    AppendByte(text, color.g);
    AppendByte(text, color.b);
    return text;
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& color)
{
    std::string text = ToHtmlStringRGB(color);
    AppendByte(text, color.a);
    return text;
}

} // namespace engine
