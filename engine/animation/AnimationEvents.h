#pragma once

#include "engine/animation/AnimationEvent.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Component;
class GameObject;

// The methods that animation events may call, by name, per component type.
// Register once, from the type's .cpp, at namespace scope:
//
//   ENGINE_REGISTER_ANIMATION_EVENT(AnimationEventTrigger, "ThrowObject",
//   &AnimationEventTrigger::ThrowObject);
//
// A method takes nothing, the event's float, int or string parameter, or the
// whole event. A registration also serves types derived from T; when a
// derived type registers the same name, its own method wins. The same name
// registered twice for one type is refused (false, one log line).
class AnimationEvents
{
public:
    using Call = std::function<void(Component* component, const AnimationEvent& event)>;

    template <typename T> static bool Register(std::string_view name, void (T::*method)())
    {
        return Add<T>(name,
                      [method](Component* c, const AnimationEvent&) { (dynamic_cast<T*>(c)->*method)(); });
    }
    template <typename T> static bool Register(std::string_view name, void (T::*method)(float))
    {
        return Add<T>(name, [method](Component* c, const AnimationEvent& e) {
            (dynamic_cast<T*>(c)->*method)(e.floatParameter);
        });
    }
    template <typename T> static bool Register(std::string_view name, void (T::*method)(int32_t))
    {
        return Add<T>(name, [method](Component* c, const AnimationEvent& e) {
            (dynamic_cast<T*>(c)->*method)(e.intParameter);
        });
    }
    template <typename T> static bool Register(std::string_view name, void (T::*method)(const std::string&))
    {
        return Add<T>(name, [method](Component* c, const AnimationEvent& e) {
            (dynamic_cast<T*>(c)->*method)(e.stringParameter);
        });
    }
    template <typename T>
    static bool Register(std::string_view name, void (T::*method)(const AnimationEvent&))
    {
        return Add<T>(name,
                      [method](Component* c, const AnimationEvent& e) { (dynamic_cast<T*>(c)->*method)(e); });
    }

    // Calls the method registered under event.functionName on every enabled
    // component of `target`, in component order, and returns how many were
    // called. A component that an earlier call destroyed or disabled is
    // skipped; components added by a call wait for the next event.
    static int Send(GameObject& target, const AnimationEvent& event);

    static bool IsRegistered(std::string_view name);

private:
    template <typename T> static bool Add(std::string_view name, Call call)
    {
        static_assert(std::is_base_of_v<Component, T>, "animation events call methods of components");
        return AddEntry(
            name, typeid(T), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; },
            std::move(call));
    }
    static bool AddEntry(std::string_view name, const std::type_info& type, bool (*accepts)(const Component*),
                         Call call);
};

} // namespace engine

#define ENGINE_ANIMATION_EVENT_CONCAT_INNER(a, b) a##b
#define ENGINE_ANIMATION_EVENT_CONCAT(a, b) ENGINE_ANIMATION_EVENT_CONCAT_INNER(a, b)
#define ENGINE_ANIMATION_EVENT_PICK(_1, _2, _3, chosen, ...) chosen
// One line in a .cpp, at namespace scope. The event's name is the method's:
//   ENGINE_REGISTER_ANIMATION_EVENT(Giant, ThrowObject);
// or one given for a method named differently:
//   ENGINE_REGISTER_ANIMATION_EVENT(Giant, "Landed", &Giant::OnLanded);
#define ENGINE_REGISTER_ANIMATION_EVENT(...)                                                                 \
    ENGINE_ANIMATION_EVENT_PICK(__VA_ARGS__, ENGINE_REGISTER_ANIMATION_EVENT_NAMED,                          \
                                ENGINE_REGISTER_ANIMATION_EVENT_OF_METHOD, )                                 \
    (__VA_ARGS__)
#define ENGINE_REGISTER_ANIMATION_EVENT_OF_METHOD(Type, Method)                                              \
    ENGINE_REGISTER_ANIMATION_EVENT_NAMED(Type, #Method, &Type::Method)
#define ENGINE_REGISTER_ANIMATION_EVENT_NAMED(Type, Name, Method)                                            \
    [[maybe_unused]] static const bool ENGINE_ANIMATION_EVENT_CONCAT(s_engineAnimationEvent, __COUNTER__) =  \
        ::engine::AnimationEvents::Register<Type>(Name, Method)
