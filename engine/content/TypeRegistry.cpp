/*
 * Keeps the registered types in one shared table and finds them by name or by C++ type. The maps
 * hold plain pointers to objects owned by m_types, and nothing is removed, so a found pointer
 * stays valid as long as the registry lives.
 */
#include "engine/content/TypeRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

TypeRegistry& TypeRegistry::Instance()
{
    static TypeRegistry s_registry;
    return s_registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const
{
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const
{
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindFor(const Object& object) const
{
    // A component's recorded type wins over its dynamic type; without one, it is looked up by
    // typeid like other objects.
    if (auto* component = dynamic_cast<const Component*>(&object);
        component != nullptr && component->typeInfo())
        return component->typeInfo();
    return Find(std::type_index(typeid(object)));
}

const TypeInfo* TypeRegistry::Add(std::unique_ptr<TypeInfo> info)
{
    // Both checks come before anything is stored, so a refused registration leaves the maps and
    // the list untouched.
    if (Find(info->name()) != nullptr)
    {
        Log::Error("Type name '" + info->name() +
                   "' is registered twice; the second registration is ignored");
        return nullptr;
    }
    if (const TypeInfo* existing = Find(info->type()))
    {
        Log::Error("A C++ type is registered twice, as '" + existing->name() + "' and '" + info->name() +
                   "'");
        return nullptr;
    }
    const TypeInfo* raw = info.get();
    m_byName.emplace(raw->name(), raw);
    m_byType.emplace(raw->type(), raw);
    m_types.push_back(std::move(info));
    return raw;
}

std::string TypeRegistry::DisplayName(const std::type_info& type)
{
    if (const TypeInfo* info = Instance().Find(std::type_index(type)))
        return info->name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the raw type name when demangling fails. The demangled buffer comes from
    // malloc, hence the free after copying.
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    return name;
}

} // namespace engine
