#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeInfo.h"
#include "engine/core/Behaviour.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// Every type that content files can name, by name and by C++ type. Types
// register once, from their .cpp, with one of the macros at the end of this
// header. The registry is a function-local static, so registrations made
// during static initialisation in any order are safe.
class TypeRegistry
{
public:
    static TypeRegistry& Instance();

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <typename T> const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }
    // The registered type of an object's dynamic type (for components, the
    // type content created it with).
    const TypeInfo* FindFor(const Object& object) const;

    // Used by the macros. A name or C++ type registered twice is refused
    // (null, one log line): the first registration stays.
    const TypeInfo* Add(std::unique_ptr<TypeInfo> info);

    // The registered name of a C++ type, else its readable C++ name.
    static std::string DisplayName(const std::type_info& type);

private:
    TypeRegistry() = default;

    std::vector<std::unique_ptr<TypeInfo>> m_types;
    std::unordered_map<std::string, const TypeInfo*> m_byName;
    std::unordered_map<std::type_index, const TypeInfo*> m_byType;
};

namespace detail {

template <typename T> void ReflectThunk(TypeInfo& info)
{
    TypeBuilder<T> builder(info);
    T::Reflect(builder);
}

template <typename T> TypeInfo::Hooks HooksOf()
{
    TypeInfo::Hooks hooks;
    if constexpr (Reflectable<T>)
        hooks.reflect = &ReflectThunk<T>;
    return hooks;
}

} // namespace detail

template <typename T> const TypeInfo* RegisterComponentType(std::string_view name)
{
    static_assert(std::is_base_of_v<Component, T>, "ENGINE_REGISTER_COMPONENT takes a component type");
    TypeInfo::Hooks hooks = detail::HooksOf<T>();
    if constexpr (!std::is_abstract_v<T>)
    {
        hooks.makeComponent = []() -> std::unique_ptr<Component> {
            auto component = std::make_unique<T>();
            if constexpr (std::is_base_of_v<Behaviour, T>)
                component->SetCallbackMask(CallbackMaskOf<T>());
            return component;
        };
    }
    hooks.cast = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
    return TypeRegistry::Instance().Add(
        std::make_unique<TypeInfo>(std::string(name), typeid(T), TypeKind::COMPONENT, hooks));
}

template <typename T> const TypeInfo* RegisterAssetType(std::string_view name)
{
    static_assert(std::is_base_of_v<ScriptableObject, T>,
                  "ENGINE_REGISTER_ASSET takes a ScriptableObject type");
    TypeInfo::Hooks hooks = detail::HooksOf<T>();
    if constexpr (!std::is_abstract_v<T>)
        hooks.makeAsset = []() -> std::shared_ptr<ScriptableObject> { return std::make_shared<T>(); };
    hooks.cast = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
    return TypeRegistry::Instance().Add(
        std::make_unique<TypeInfo>(std::string(name), typeid(T), TypeKind::ASSET, hooks));
}

template <typename T> const TypeInfo* RegisterRecordType(std::string_view name)
{
    static_assert(detail::Reflectable<T>, "a record declares static void Reflect(engine::TypeBuilder<T>&)");
    static_assert(!std::is_base_of_v<Object, T>,
                  "records are plain structs; objects register as components or assets");
    return TypeRegistry::Instance().Add(
        std::make_unique<TypeInfo>(std::string(name), typeid(T), TypeKind::RECORD, detail::HooksOf<T>()));
}

} // namespace engine

#define ENGINE_CONTENT_CONCAT_INNER(a, b) a##b
#define ENGINE_CONTENT_CONCAT(a, b) ENGINE_CONTENT_CONCAT_INNER(a, b)
#define ENGINE_CONTENT_PICK(_1, _2, chosen, ...) chosen
#define ENGINE_CONTENT_REGISTER(kind, type, name)                                                            \
    [[maybe_unused]] static const ::engine::TypeInfo* const ENGINE_CONTENT_CONCAT(                           \
        s_engineRegisteredType, __COUNTER__) = ::engine::Register##kind##Type<type>(name)

// One line in a .cpp, at namespace scope. The content name is the type as
// written, so write it qualified the way content files name it:
//   ENGINE_REGISTER_COMPONENT(engine::Camera);                        // "engine::Camera"
// A type that content names differently gives the name:
//   ENGINE_REGISTER_COMPONENT(Giant, "Grondal::Gameplay::Giant");
#define ENGINE_REGISTER_COMPONENT(...)                                                                       \
    ENGINE_CONTENT_PICK(__VA_ARGS__, ENGINE_REGISTER_COMPONENT_NAMED,                                        \
                        ENGINE_REGISTER_COMPONENT_AS_WRITTEN, )                                              \
    (__VA_ARGS__)
#define ENGINE_REGISTER_COMPONENT_NAMED(Type, Name) ENGINE_CONTENT_REGISTER(Component, Type, Name)
#define ENGINE_REGISTER_COMPONENT_AS_WRITTEN(Type) ENGINE_CONTENT_REGISTER(Component, Type, #Type)
// A data asset (derived from engine::ScriptableObject), named the same way.
#define ENGINE_REGISTER_ASSET(...)                                                                           \
    ENGINE_CONTENT_PICK(__VA_ARGS__, ENGINE_REGISTER_ASSET_NAMED, ENGINE_REGISTER_ASSET_AS_WRITTEN, )        \
    (__VA_ARGS__)
#define ENGINE_REGISTER_ASSET_NAMED(Type, Name) ENGINE_CONTENT_REGISTER(Asset, Type, Name)
#define ENGINE_REGISTER_ASSET_AS_WRITTEN(Type) ENGINE_CONTENT_REGISTER(Asset, Type, #Type)
// A plain struct stored inline in other types' fields, named the same way.
#define ENGINE_REGISTER_RECORD(...)                                                                          \
    ENGINE_CONTENT_PICK(__VA_ARGS__, ENGINE_REGISTER_RECORD_NAMED, ENGINE_REGISTER_RECORD_AS_WRITTEN, )      \
    (__VA_ARGS__)
#define ENGINE_REGISTER_RECORD_NAMED(Type, Name) ENGINE_CONTENT_REGISTER(Record, Type, Name)
#define ENGINE_REGISTER_RECORD_AS_WRITTEN(Type) ENGINE_CONTENT_REGISTER(Record, Type, #Type)
