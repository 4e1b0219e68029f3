/*
 * Converts a value's kind to a float or a name; both switches rely on type(), which casts the
 * variant's index, so the enum and the variant alternatives must keep the same order.
 */
#include "services/store/JsonValue.h"

namespace VQCore::Utils {

bool JsonValue::ToFloat(float& out) const
{
    switch (type())
    {
    case Type::INT:
        // A float has 24 significant bits, so 16777217 becomes 16777216.
        out = static_cast<float>(std::get<std::int32_t>(m_value));
        return true;
    case Type::LONG:
        out = static_cast<float>(std::get<std::int64_t>(m_value));
        return true;
    case Type::FLOAT:
        out = std::get<float>(m_value);
        return true;
    default:
        return false;
    }
}

const char* JsonValue::TypeName(Type type)
{
    switch (type)
    {
    case Type::NULL_VALUE:
        return "null";
    case Type::BOOL:
        return "bool";
    case Type::INT:
        return "int";
    case Type::LONG:
        return "long";
    case Type::FLOAT:
        return "float";
    case Type::STRING:
        return "string";
    case Type::LIST:
        return "list";
    case Type::TABLE:
        return "table";
    }
    return "unknown";
}

} // namespace VQCore::Utils
