/*
 * Registers the text component's fields with the type system and converts alignment names to enum
 * values. The strings given to Reflect are the names the fields are registered under, apart from
 * the C++ members they point to.
 */
#include "engine/ui/Text.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

Text::Text() = default;

Text::~Text() = default;

void Text::Reflect(TypeBuilder<Text>& type)
{
    type.Base<Graphic>();
    type.Field("m_text", &Text::m_text);
    type.Field("m_fontSize", &Text::m_fontSize);
    type.Field("m_alignment", &Text::m_alignment);
    type.Field("m_resizeTextForBestFit", &Text::m_resizeTextForBestFit);
    type.Field("m_resizeTextMinSize", &Text::m_resizeTextMinSize);
    type.Field("m_resizeTextMaxSize", &Text::m_resizeTextMaxSize);
}

bool EnumNames<Text::Anchor>::TryParse(std::string_view name, Text::Anchor& value)
{
    // Pairs each enumerator with its own spelling; one added to Anchor needs a row here before its
    // name can be found.
    static constexpr EnumName<Text::Anchor> TABLE[] = {
        {"UPPER_LEFT", Text::Anchor::UPPER_LEFT},       {"UPPER_CENTER", Text::Anchor::UPPER_CENTER},
        {"UPPER_RIGHT", Text::Anchor::UPPER_RIGHT},     {"MIDDLE_LEFT", Text::Anchor::MIDDLE_LEFT},
        {"MIDDLE_CENTER", Text::Anchor::MIDDLE_CENTER}, {"MIDDLE_RIGHT", Text::Anchor::MIDDLE_RIGHT},
        {"LOWER_LEFT", Text::Anchor::LOWER_LEFT},       {"LOWER_CENTER", Text::Anchor::LOWER_CENTER},
        {"LOWER_RIGHT", Text::Anchor::LOWER_RIGHT},
    };
    return TryParseEnumName(TABLE, name, value);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Text);
