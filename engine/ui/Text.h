#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

// A string laid out in the element's rectangle. Drawing belongs to the
// renderer; this holds what it needs.
class Text : public Graphic
{
public:
    // Where the lines sit in the rectangle.
    enum class Anchor
    {
        UPPER_LEFT,
        UPPER_CENTER,
        UPPER_RIGHT,
        MIDDLE_LEFT,
        MIDDLE_CENTER,
        MIDDLE_RIGHT,
        LOWER_LEFT,
        LOWER_CENTER,
        LOWER_RIGHT,
    };

    Text();
    ~Text() override;

    static void Reflect(TypeBuilder<Text>& type);

    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    // In canvas units; 14 by default, at least 0.
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size < 0 ? 0 : size; }
    Anchor alignment() const { return m_alignment; }
    void SetAlignment(Anchor alignment) { m_alignment = alignment; }
    // Best fit: the largest size in [min, max] at which the text fits.
    bool resizeTextForBestFit() const { return m_resizeTextForBestFit; }
    void SetResizeTextForBestFit(bool value) { m_resizeTextForBestFit = value; }
    int resizeTextMinSize() const { return m_resizeTextMinSize; }
    void SetResizeTextMinSize(int size) { m_resizeTextMinSize = size; }
    int resizeTextMaxSize() const { return m_resizeTextMaxSize; }
    void SetResizeTextMaxSize(int size) { m_resizeTextMaxSize = size; }

private:
    std::string m_text;
    int m_fontSize = 14;
    Anchor m_alignment = Anchor::UPPER_LEFT;
    bool m_resizeTextForBestFit = false;
    int m_resizeTextMinSize = 10;
    int m_resizeTextMaxSize = 40;
};

template <> struct EnumNames<Text::Anchor>
{
    static bool TryParse(std::string_view name, Text::Anchor& value);
};

} // namespace engine
