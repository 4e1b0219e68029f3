#pragma once

#include "engine/content/TypeRegistry.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

struct TypeInfo;

// The record serializer: a registered type (ENGINE_REGISTER_RECORD, _ASSET or _COMPONENT) to and
// from a JSON object of its registered fields, by their declared names, base fields before the
// type's own, in registration order.
//
// Writing: numbers, strings and bools as such; enums as their number; Vector2/3/4 and Quaternion
// as {"x", "y", "z", "w"} objects, Vector2Int/3Int likewise, Color as {"r", "g", "b", "a"}, Rect as
// {"x", "y", "width", "height"}; lists as arrays; records as nested objects. References, assets
// and curves are not written. A float is written in the shortest text that reads back the same
// float. A NaN or infinite number cannot be written.
//
// Reading: members the type does not have are ignored, fields the text does not name keep their
// value (from a default-constructed record in FromJson). A member of the wrong kind, an integer out
// of range, a non-finite number, text over MAX_TEXT_BYTES or nesting deeper than MAX_DEPTH fails
// the whole read with the JSON path of the fault in error, and the target is left unchanged.
class JsonUtility
{
public:
    static constexpr size_t MAX_TEXT_BYTES = 64u << 20;
    static constexpr int MAX_DEPTH = 64;

    template <typename T>
    static std::optional<std::string> ToJson(const T& record, bool prettyPrint = false,
                                             std::string* error = nullptr)
    {
        return ToJson(TypeOf<T>(), &record, prettyPrint, error);
    }

    template <typename T>
    static std::optional<T> FromJson(std::string_view text, std::string* error = nullptr)
    {
        static_assert(std::is_default_constructible_v<T>, "FromJson makes a new T: give it a default");
        T record{};
        if (!FromJsonOverwrite(text, TypeOf<T>(), &record, error))
        {
            return std::nullopt;
        }
        return record;
    }

    // Reads over an existing object.
    template <typename T>
    static bool FromJsonOverwrite(std::string_view text, T& target, std::string* error = nullptr)
    {
        if constexpr (std::is_copy_assignable_v<T>)
        {
            T copy = target;
            if (!FromJsonOverwrite(text, TypeOf<T>(), &copy, error))
            {
                return false;
            }
            target = std::move(copy);
            return true;
        }
        else
        {
            return FromJsonOverwrite(text, TypeOf<T>(), &target, error);
        }
    }

    // The untyped forms: object points at an instance of type's C++ type. A failed overwrite may
    // have set some fields.
    static std::optional<std::string> ToJson(const TypeInfo& type, const void* object,
                                             bool prettyPrint = false, std::string* error = nullptr);
    static bool FromJsonOverwrite(std::string_view text, const TypeInfo& type, void* object,
                                  std::string* error = nullptr);

private:
    template <typename T> static const TypeInfo& TypeOf()
    {
        const TypeInfo* type = TypeRegistry::Instance().Find<T>();
        if (type == nullptr)
        {
            throw std::logic_error("JsonUtility: " + TypeRegistry::DisplayName(typeid(T)) +
                                   " is not registered");
        }
        return *type;
    }
};

} // namespace engine
