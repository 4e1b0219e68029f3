/*
 * Keeps one program-wide list of component methods and calls them by name. The header's Register
 * templates wrap each method in a cast and a call, AddMethod appends the entry, and Find picks one
 * for Invoke to run. Searches go in registration order.
 */
#include "engine/ui/MethodRegistry.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

// Adding an entry can reallocate the vector, so a pointer obtained from Find must not be kept
// across later registrations.
std::vector<MethodRegistry::Method>& MethodRegistry::Methods()
{
    // Function-local, so registrations from any static initialiser are safe.
    static std::vector<Method> s_methods;
    return s_methods;
}

bool MethodRegistry::AddMethod(Method method)
{
    for (const Method& existing : Methods())
    {
        // The type_info objects are compared by value, since one type may have several at
        // different addresses. Overloads differ in parameter and are both kept.
        if (existing.name == method.name && *existing.owner == *method.owner &&
            existing.parameter == method.parameter)
        {
            Log::Error("Method " + TypeRegistry::DisplayName(*method.owner) + "." + method.name + "(" +
                       KindName(method.parameter) + ") is registered twice; the first registration stays");
            return false;
        }
    }
    Methods().push_back(std::move(method));
    return true;
}

const MethodRegistry::Method* MethodRegistry::Find(Component& component, std::string_view name,
                                                   MethodArgument::Kind argument)
{
    const Method* parameterless = nullptr;
    for (const Method& method : Methods())
    {
        // The cast is a dynamic_cast to the owner, so a method registered on a base class also
        // matches derived components.
        if (method.name != name || method.cast(&component) == nullptr)
            continue;
        if (method.parameter == argument)
            return &method;
        // Remember the first parameterless match but keep looking, as an exact one may come later:
        // for INT, Show() registered before Show(int) still yields Show(int).
        if (method.parameter == MethodArgument::Kind::NONE && parameterless == nullptr)
            parameterless = &method;
    }
    return parameterless;
}

bool MethodRegistry::HasMethod(Component& component, std::string_view name)
{
    for (const Method& method : Methods())
    {
        if (method.name == name && method.cast(&component) != nullptr)
            return true;
    }
    return false;
}

bool MethodRegistry::Invoke(Component& component, std::string_view name, const MethodArgument& argument)
{
    const Method* method = Find(component, name, argument.kind);
    if (method == nullptr)
        return false;
    // The stored call casts the void pointer straight back to the owner type, so it must receive
    // the result of cast; a Component pointer could have a different address.
    method->call(method->cast(&component), argument);
    return true;
}

const char* MethodRegistry::KindName(MethodArgument::Kind kind)
{
    switch (kind)
    {
    case MethodArgument::Kind::NONE:
        return "void";
    case MethodArgument::Kind::INT:
        return "int";
    case MethodArgument::Kind::FLOAT:
        return "float";
    case MethodArgument::Kind::BOOL:
        return "bool";
    case MethodArgument::Kind::STRING:
        return "string";
    }
    return "void";
}

} // namespace engine
