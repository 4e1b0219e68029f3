#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace VQCore::Utils {

// One value of the store's JSON codec: what a bucket holds under a key, and what the reader
// produces. Numbers keep the kind the reader chose (32-bit integer, 64-bit integer, 32-bit float).
class JsonValue
{
public:
    enum class Type
    {
        NULL_VALUE,
        BOOL,
        INT,
        LONG,
        FLOAT,
        STRING,
        LIST,
        TABLE,
    };

    using List = std::vector<JsonValue>;
    // Sorted, so a table is always written in the same member order.
    using Table = std::map<std::string, JsonValue, std::less<>>;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : m_value(value) {}
    JsonValue(std::int32_t value) : m_value(value) {}
    JsonValue(std::int64_t value) : m_value(value) {}
    JsonValue(float value) : m_value(value) {}
    // Doubles are not a stored kind; convert to float on purpose.
    JsonValue(double value) = delete;
    JsonValue(std::string value) : m_value(std::move(value)) {}
    JsonValue(std::string_view value) : m_value(std::string(value)) {}
    JsonValue(const char* value) : m_value(std::string(value)) {}
    JsonValue(List value) : m_value(std::move(value)) {}
    JsonValue(Table value) : m_value(std::move(value)) {}

    Type type() const { return static_cast<Type>(m_value.index()); }
    bool IsNull() const { return type() == Type::NULL_VALUE; }
    bool IsNumber() const { return type() == Type::INT || type() == Type::LONG || type() == Type::FLOAT; }

    // The held value when it is of kind T (bool, std::int32_t, std::int64_t, float, std::string,
    // List, Table), else null.
    template <class T> const T* TryGet() const { return std::get_if<T>(&m_value); }
    template <class T> T* TryGet() { return std::get_if<T>(&m_value); }

    // Any number as a float (64-bit integers round to the nearest float); false for other kinds.
    bool ToFloat(float& out) const;

    // Name of a kind for messages and tools: "null", "bool", "int", "long", "float", "string",
    // "list", "table".
    static const char* TypeName(Type type);

    bool operator==(const JsonValue& other) const = default;

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string, List, Table> m_value;
};

} // namespace VQCore::Utils
