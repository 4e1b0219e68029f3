#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/MethodRegistry.h"

#include <string>
#include <vector>

namespace engine {

// One call bound in content: a method (registered with MethodRegistry) of a
// component on a target object, with an optional constant argument.
//
//   {"m_target": {"ref": 12}, "m_component": "Grondal::StartScreen",
//    "m_method": "StartGame"}
//   {"m_target": {"ref": 12}, "m_method": "SelectLevel", "m_mode": "INT", "m_intArgument": 3}
//
// m_component names the component's registered type (or a registered base);
// empty means the first component of the target that has the method.
struct PersistentCall
{
    enum class Mode
    {
        NONE,
        INT,
        FLOAT,
        BOOL,
        STRING,
    };

    static void Reflect(TypeBuilder<PersistentCall>& type);

    // Calls the method. A target that is gone does nothing (false); a target
    // without such a method logs a warning naming the call (false).
    bool Invoke() const;
    // Runs the calls in order.
    static void InvokeAll(const std::vector<PersistentCall>& calls);

    // The component Invoke would call, or null.
    Component* ResolveTarget() const;
    MethodArgument argument() const;

    Ref<GameObject> m_target;
    std::string m_component;
    std::string m_method;
    Mode m_mode = Mode::NONE;
    int32_t m_intArgument = 0;
    float m_floatArgument = 0.0f;
    bool m_boolArgument = false;
    std::string m_stringArgument;
};

template <> struct EnumNames<PersistentCall::Mode>
{
    static bool TryParse(std::string_view name, PersistentCall::Mode& value);
};

} // namespace engine
