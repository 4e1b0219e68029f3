#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/ScriptableObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Easing.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

// Names of an enum's values in content files. Specialise it next to the enum
// to have JSON spell values by name ("OutQuad"); numbers are then refused, so
// reordering the enum cannot silently change content. Without it, JSON gives
// the number:
//
//   template <>
//   struct engine::EnumNames<Giant::State>
//   {
//       static bool TryParse(std::string_view name, Giant::State& value)
//       {
//           static constexpr engine::EnumName<Giant::State> TABLE[] = {{"IDLE", Giant::State::IDLE}, ...};
//           return engine::TryParseEnumName(TABLE, name, value);
//       }
//   };
//
// TryParse leaves `value` unchanged and returns false for an unknown name.
template <typename E> struct EnumNames
{
};

template <typename E> struct EnumName
{
    std::string_view name;
    E value;
};

template <typename E, size_t N>
bool TryParseEnumName(const EnumName<E> (&table)[N], std::string_view name, E& value)
{
    for (const EnumName<E>& entry : table)
    {
        if (entry.name == name)
        {
            value = entry.value;
            return true;
        }
    }
    return false;
}

template <> struct EnumNames<Ease>
{
    static bool TryParse(std::string_view name, Ease& value) { return TryParseEase(name, value); }
};

enum class ValueKind : uint8_t
{
    BOOL,
    INT32,
    INT64,
    UINT32,
    FLOAT,
    DOUBLE,
    STRING,
    VECTOR2,
    VECTOR3,
    VECTOR4,
    VECTOR2_INT,
    VECTOR3_INT,
    QUATERNION,
    COLOR,
    RECT,
    CURVE,
    ENUM,
    REF,   // Ref<GameObject>, Ref<Transform>, Ref<any component>
    ASSET, // std::shared_ptr<data asset>
    LIST,  // std::vector<X>
    BOOL_LIST,
    RECORD, // a registered struct, stored inline
};

// How the content code reads, copies and walks one C++ field type, without
// knowing it: one immutable instance per type, made by ValueTypeOf<T>().
struct ValueType
{
    ValueKind kind = ValueKind::BOOL;
    // The field's own C++ type (for records: the key of its registered type).
    const std::type_info* cppType = nullptr;
    void (*copy)(void* to, const void* from) = nullptr;

    // ENUM: an enum with EnumNames is spelled by name only (its numbers are
    // an implementation detail); one without is spelled by number.
    bool enumHasNames = false;
    int64_t enumMin = 0;
    int64_t enumMax = 0;
    void (*setEnum)(void* value, int64_t number) = nullptr;
    bool (*parseEnum)(void* value, std::string_view name) = nullptr;

    // REF and ASSET: the type pointed at.
    const std::type_info* target = nullptr;
    // REF: the candidate when it is a target type, else null.
    Object* (*castRef)(Object* candidate) = nullptr;
    Object* (*getRef)(const void* value) = nullptr;
    // `target` is null or passed castRef.
    void (*setRef)(void* value, Object* target) = nullptr;
    // ASSET: false (and nothing set) when the asset is not of the target type.
    bool (*setAsset)(void* value, const std::shared_ptr<ScriptableObject>& asset) = nullptr;

    // LIST: `resize` clears first, so every element starts from its default.
    const ValueType* element = nullptr;
    size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, size_t count) = nullptr;
    void* (*at)(void* list, size_t index) = nullptr;
    // BOOL_LIST (std::vector<bool> has no element addresses).
    void (*setBoolAt)(void* list, size_t index, bool value) = nullptr;
};

template <typename T> const ValueType* ValueTypeOf();

namespace detail {

template <typename T> struct IsRef : std::false_type
{
};
template <typename T> struct IsRef<Ref<T>> : std::true_type
{
    using Target = T;
};

template <typename T> struct IsVector : std::false_type
{
};
template <typename T> struct IsVector<std::vector<T>> : std::true_type
{
    using Element = T;
};

template <typename T> struct IsSharedPtr : std::false_type
{
};
template <typename T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type
{
    using Target = T;
};

template <typename T>
concept Reflectable = requires(TypeBuilder<T>& builder)
{
    T::Reflect(builder);
};

template <typename E>
concept NamedEnum = requires(std::string_view name, E& value)
{
    {
        EnumNames<E>::TryParse(name, value)
        } -> std::same_as<bool>;
};

template <typename> inline constexpr bool ALWAYS_FALSE = false;

template <typename T> void CopyValue(void* to, const void* from)
{
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}

template <typename T, ValueKind KIND> const ValueType* PlainType()
{
    static const ValueType s_type{.kind = KIND, .cppType = &typeid(T), .copy = &CopyValue<T>};
    return &s_type;
}

template <typename E> const ValueType* EnumType()
{
    using U = std::underlying_type_t<E>;
    static_assert(sizeof(U) <= sizeof(int64_t), "enum fields hold at most 64 bits");
    static const ValueType s_type{
        .kind = ValueKind::ENUM,
        .cppType = &typeid(E),
        .copy = &CopyValue<E>,
        .enumHasNames = NamedEnum<E>,
        .enumMin = static_cast<int64_t>(std::numeric_limits<U>::min()),
        .enumMax = std::is_unsigned_v<U> && sizeof(U) == sizeof(int64_t)
                       ? std::numeric_limits<int64_t>::max()
                       : static_cast<int64_t>(std::numeric_limits<U>::max()),
        .setEnum = [](void* value, int64_t number) { *static_cast<E*>(value) = static_cast<E>(number); },
        .parseEnum =
            [](void* value, std::string_view name) {
                if constexpr (NamedEnum<E>)
                    return EnumNames<E>::TryParse(name, *static_cast<E*>(value));
                else
                    return false;
            },
    };
    return &s_type;
}

template <typename T> const ValueType* RefType()
{
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                  "Ref fields point at a GameObject, a Transform or a component");
    static const ValueType s_type{
        .kind = ValueKind::REF,
        .cppType = &typeid(Ref<T>),
        .copy = &CopyValue<Ref<T>>,
        .target = &typeid(T),
        .castRef = [](Object* candidate) -> Object* { return dynamic_cast<T*>(candidate); },
        .getRef = [](const void* value) -> Object* { return static_cast<const Ref<T>*>(value)->Get(); },
        .setRef = [](void* value,
                     Object* target) { static_cast<Ref<T>*>(value)->Reset(dynamic_cast<T*>(target)); },
    };
    return &s_type;
}

template <typename T> const ValueType* AssetType()
{
    static_assert(std::is_base_of_v<ScriptableObject, T>,
                  "shared_ptr fields hold data assets (ScriptableObject)");
    static const ValueType s_type{
        .kind = ValueKind::ASSET,
        .cppType = &typeid(std::shared_ptr<T>),
        .copy = &CopyValue<std::shared_ptr<T>>,
        .target = &typeid(T),
        .setAsset =
            [](void* value, const std::shared_ptr<ScriptableObject>& asset) {
                std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(asset);
                if (asset != nullptr && typed == nullptr)
                    return false;
                *static_cast<std::shared_ptr<T>*>(value) = std::move(typed);
                return true;
            },
    };
    return &s_type;
}

template <typename X> const ValueType* ListType()
{
    using List = std::vector<X>;
    static const ValueType s_type{
        .kind = ValueKind::LIST,
        .cppType = &typeid(List),
        .copy = &CopyValue<List>,
        .element = ValueTypeOf<X>(),
        .size = [](const void* list) { return static_cast<const List*>(list)->size(); },
        .resize =
            [](void* list, size_t count) {
                static_cast<List*>(list)->clear();
                static_cast<List*>(list)->resize(count);
            },
        .at = [](void* list, size_t index) -> void* { return &(*static_cast<List*>(list))[index]; },
    };
    return &s_type;
}

inline const ValueType* BoolListType()
{
    using List = std::vector<bool>;
    static const ValueType s_type{
        .kind = ValueKind::BOOL_LIST,
        .cppType = &typeid(List),
        .copy = &CopyValue<List>,
        .size = [](const void* list) { return static_cast<const List*>(list)->size(); },
        .resize =
            [](void* list, size_t count) {
                static_cast<List*>(list)->clear();
                static_cast<List*>(list)->resize(count);
            },
        .setBoolAt = [](void* list, size_t index, bool value) { (*static_cast<List*>(list))[index] = value; },
    };
    return &s_type;
}

} // namespace detail

// The value type of a field of C++ type T. Unsupported types fail to compile
// with a message naming the rule.
template <typename T> const ValueType* ValueTypeOf()
{
    using namespace detail;
    if constexpr (std::is_same_v<T, bool>)
        return PlainType<T, ValueKind::BOOL>();
    else if constexpr (std::is_same_v<T, int32_t>)
        return PlainType<T, ValueKind::INT32>();
    else if constexpr (std::is_same_v<T, int64_t>)
        return PlainType<T, ValueKind::INT64>();
    else if constexpr (std::is_same_v<T, uint32_t>)
        return PlainType<T, ValueKind::UINT32>();
    else if constexpr (std::is_same_v<T, float>)
        return PlainType<T, ValueKind::FLOAT>();
    else if constexpr (std::is_same_v<T, double>)
        return PlainType<T, ValueKind::DOUBLE>();
    else if constexpr (std::is_same_v<T, std::string>)
        return PlainType<T, ValueKind::STRING>();
    else if constexpr (std::is_same_v<T, Vector2>)
        return PlainType<T, ValueKind::VECTOR2>();
    else if constexpr (std::is_same_v<T, Vector3>)
        return PlainType<T, ValueKind::VECTOR3>();
    else if constexpr (std::is_same_v<T, Vector4>)
        return PlainType<T, ValueKind::VECTOR4>();
    else if constexpr (std::is_same_v<T, Vector2Int>)
        return PlainType<T, ValueKind::VECTOR2_INT>();
    else if constexpr (std::is_same_v<T, Vector3Int>)
        return PlainType<T, ValueKind::VECTOR3_INT>();
    else if constexpr (std::is_same_v<T, Quaternion>)
        return PlainType<T, ValueKind::QUATERNION>();
    else if constexpr (std::is_same_v<T, Color>)
        return PlainType<T, ValueKind::COLOR>();
    else if constexpr (std::is_same_v<T, Rect>)
        return PlainType<T, ValueKind::RECT>();
    else if constexpr (std::is_same_v<T, AnimationCurve>)
        return PlainType<T, ValueKind::CURVE>();
    else if constexpr (std::is_enum_v<T>)
        return EnumType<T>();
    else if constexpr (IsRef<T>::value)
        return RefType<typename IsRef<T>::Target>();
    else if constexpr (IsSharedPtr<T>::value)
        return AssetType<typename IsSharedPtr<T>::Target>();
    else if constexpr (std::is_same_v<T, std::vector<bool>>)
        return BoolListType();
    else if constexpr (IsVector<T>::value)
        return ListType<typename IsVector<T>::Element>();
    else if constexpr (Reflectable<T>)
    {
        static_assert(!std::is_base_of_v<Object, T>,
                      "hold engine objects through Ref<T> or std::shared_ptr<T>");
        static_assert(std::is_copy_assignable_v<T> && std::is_default_constructible_v<T>,
                      "a record field needs a default constructor and copy assignment");
        return PlainType<T, ValueKind::RECORD>();
    }
    else
    {
        static_assert(ALWAYS_FALSE<T>,
                      "unsupported field type: use bool, int32_t, int64_t, uint32_t, float, "
                      "double, std::string, a math type, an enum, Ref<T>, std::shared_ptr<asset>, "
                      "std::vector of those, or a registered record (ENGINE_REGISTER_RECORD)");
        return nullptr;
    }
}

} // namespace engine
