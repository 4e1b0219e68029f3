#pragma once

#include "engine/content/FieldTraits.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class Object;
class ScriptableObject;

enum class TypeKind : uint8_t
{
    COMPONENT,
    ASSET,
    RECORD,
};

// One registered field: a name in content files and the way to its value.
struct FieldInfo
{
    std::string name;
    const ValueType* type = nullptr;
    // From a pointer to the registered type (as void*) to the field's value.
    std::function<void*(void*)> address;
};

// A type that content files name: a component, a data asset or a record.
// Made by the registration macros (TypeRegistry.h); its fields are collected
// on first use, so registration order across files does not matter.
struct TypeInfo
{
public:
    struct Hooks
    {
        // Null for records and abstract types.
        std::unique_ptr<Component> (*makeComponent)() = nullptr;
        std::shared_ptr<ScriptableObject> (*makeAsset)() = nullptr;
        // The object as a pointer to this type, or null when it is not one.
        void* (*cast)(Object* object) = nullptr;
        // Runs T::Reflect with a TypeBuilder<T>; null when T declares none.
        void (*reflect)(TypeInfo& info) = nullptr;
    };

    TypeInfo(std::string name, const std::type_info& type, TypeKind kind, Hooks hooks);

    const std::string& name() const { return m_name; }
    std::type_index type() const { return m_type; }
    TypeKind kind() const { return m_kind; }
    bool isAbstract() const { return m_hooks.makeComponent == nullptr && m_hooks.makeAsset == nullptr; }

    // Base fields first, then the type's own, in registration order.
    const std::vector<FieldInfo>& fields() const;
    const FieldInfo* FindField(std::string_view name) const;
    // The registered base named with TypeBuilder::Base, or null.
    const TypeInfo* base() const;

    // For components and assets: the object as this type (void* to T), or
    // null when it is not one.
    void* Cast(Object* object) const { return m_hooks.cast ? m_hooks.cast(object) : nullptr; }
    // A new component with its callback mask and type set; null when abstract.
    std::unique_ptr<Component> CreateComponent() const;
    std::shared_ptr<ScriptableObject> CreateAsset() const;

private:
    template <typename T> friend class TypeBuilder;

    void SetBase(const std::type_info& base, void* (*upcast)(void*));
    void AddField(std::string_view name, const ValueType* type, std::function<void*(void*)> address);
    void Resolve() const;

    std::string m_name;
    std::type_index m_type;
    TypeKind m_kind;
    Hooks m_hooks;

    // Filled by Reflect.
    const std::type_info* m_baseType = nullptr;
    void* (*m_upcast)(void*) = nullptr;
    std::vector<FieldInfo> m_ownFields;

    mutable bool m_resolved = false;
    mutable bool m_resolving = false;
    mutable const TypeInfo* m_base = nullptr;
    mutable std::vector<FieldInfo> m_fields;
};

} // namespace engine
