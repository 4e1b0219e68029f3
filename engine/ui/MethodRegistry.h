#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// The constant a scene-bound call passes to its method.
struct MethodArgument
{
    enum class Kind
    {
        NONE,
        INT,
        FLOAT,
        BOOL,
        STRING,
    };
    Kind kind = Kind::NONE;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    bool boolValue = false;
    std::string stringValue;
};

// Component methods that content may call by name: button clicks and other
// scene-bound events. Methods return void and take nothing, or one int,
// float, bool or string. Register once, from the component's .cpp:
//
//   ENGINE_REGISTER_METHOD(StartScreen, StartGame);
//   // or, for an overloaded name:
//   engine::MethodRegistry::Register<StartScreen>("Show", &StartScreen::Show);
//
// A method registered on a base class is found on derived components.
class MethodRegistry
{
public:
    struct Method
    {
        std::string name;
        const std::type_info* owner = &typeid(void);
        MethodArgument::Kind parameter = MethodArgument::Kind::NONE;
        // The component as the owner type, or null when it is not one.
        void* (*cast)(Component* component) = nullptr;
        std::function<void(void* owner, const MethodArgument& argument)> call;
    };

    template <typename T> static bool Register(std::string_view name, void (T::*method)())
    {
        return Add<T>(name, MethodArgument::Kind::NONE,
                      [method](void* self, const MethodArgument&) { (static_cast<T*>(self)->*method)(); });
    }
    template <typename T> static bool Register(std::string_view name, void (T::*method)(int32_t))
    {
        return Add<T>(name, MethodArgument::Kind::INT, [method](void* self, const MethodArgument& a) {
            (static_cast<T*>(self)->*method)(a.intValue);
        });
    }
    template <typename T> static bool Register(std::string_view name, void (T::*method)(float))
    {
        return Add<T>(name, MethodArgument::Kind::FLOAT, [method](void* self, const MethodArgument& a) {
            (static_cast<T*>(self)->*method)(a.floatValue);
        });
    }
    template <typename T> static bool Register(std::string_view name, void (T::*method)(bool))
    {
        return Add<T>(name, MethodArgument::Kind::BOOL, [method](void* self, const MethodArgument& a) {
            (static_cast<T*>(self)->*method)(a.boolValue);
        });
    }
    template <typename T> static bool Register(std::string_view name, void (T::*method)(const std::string&))
    {
        return Add<T>(name, MethodArgument::Kind::STRING, [method](void* self, const MethodArgument& a) {
            (static_cast<T*>(self)->*method)(a.stringValue);
        });
    }

    // The method of that name the component has for the argument: one that
    // takes exactly that kind, else one that takes nothing (the argument is
    // then dropped). Null when there is none.
    static const Method* Find(Component& component, std::string_view name, MethodArgument::Kind argument);
    // Whether the component has any method of that name.
    static bool HasMethod(Component& component, std::string_view name);
    // Calls it; false when Find finds nothing.
    static bool Invoke(Component& component, std::string_view name, const MethodArgument& argument = {});

    // "void", "int", "float", "bool", "string".
    static const char* KindName(MethodArgument::Kind kind);

private:
    template <typename T>
    static bool Add(std::string_view name, MethodArgument::Kind parameter,
                    std::function<void(void*, const MethodArgument&)> call)
    {
        static_assert(std::is_polymorphic_v<T>, "methods belong to component types");
        Method method;
        method.name = std::string(name);
        method.owner = &typeid(T);
        method.parameter = parameter;
        method.cast = [](Component* component) -> void* { return dynamic_cast<T*>(component); };
        method.call = std::move(call);
        return AddMethod(std::move(method));
    }
    // Refuses (false, one log line) the same name, owner and parameter twice.
    static bool AddMethod(Method method);
    static std::vector<Method>& Methods();
};

} // namespace engine

#define ENGINE_METHOD_CONCAT_INNER(a, b) a##b
#define ENGINE_METHOD_CONCAT(a, b) ENGINE_METHOD_CONCAT_INNER(a, b)

// One line in a .cpp, at namespace scope: ENGINE_REGISTER_METHOD(StartScreen, StartGame);
#define ENGINE_REGISTER_METHOD(Type, Method)                                                                 \
    [[maybe_unused]] static const bool ENGINE_METHOD_CONCAT(s_engineRegisteredMethod, __COUNTER__) =         \
        ::engine::MethodRegistry::Register<Type>(#Method, &Type::Method)
