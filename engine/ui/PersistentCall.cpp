/*
 * Resolves a call described in content to a live component and runs it through MethodRegistry.
 * Invoke first checks the target object, then ResolveTarget picks the component, and argument()
 * packs the constant that goes with the call. InvokeAll does this for a whole list.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Whether the component's registered type, or one of its registered bases,
// has that name.
bool IsOfTypeNamed(const Component& component, std::string_view name)
{
    // Goes from the most derived registered type towards its bases: for an Image asked about
    // Graphic, the second step matches. A component with no registered type gives false, as the
    // loop never runs.
    for (const TypeInfo* type = TypeRegistry::Instance().FindFor(component); type != nullptr;
         type = type->base())
    {
        if (type->name() == name)
            return true;
    }
    return false;
}

} // namespace

void PersistentCall::Reflect(TypeBuilder<PersistentCall>& type)
{
    type.Field("m_target", &PersistentCall::m_target);
    type.Field("m_component", &PersistentCall::m_component);
    type.Field("m_method", &PersistentCall::m_method);
    type.Field("m_mode", &PersistentCall::m_mode);
    type.Field("m_intArgument", &PersistentCall::m_intArgument);
    type.Field("m_floatArgument", &PersistentCall::m_floatArgument);
    type.Field("m_boolArgument", &PersistentCall::m_boolArgument);
    type.Field("m_stringArgument", &PersistentCall::m_stringArgument);
}

MethodArgument PersistentCall::argument() const
{
    MethodArgument argument;
    // Mode and MethodArgument::Kind are converted by number, so their enumerators must keep the
    // same order. All four values are copied below, and the kind decides which one the method
    // reads.
    argument.kind = static_cast<MethodArgument::Kind>(m_mode);
    argument.intValue = m_intArgument;
    argument.floatValue = m_floatArgument;
    argument.boolValue = m_boolArgument;
    argument.stringValue = m_stringArgument;
    return argument;
}

Component* PersistentCall::ResolveTarget() const
{
    GameObject* target = m_target.Get();
    if (target == nullptr)
        return nullptr;
    const MethodArgument::Kind kind = static_cast<MethodArgument::Kind>(m_mode);
    // The first component that fits wins, even if a later one fits better. With mode INT, a first
    // component offering only Show() is chosen over a second with Show(int), and the argument is
    // dropped.
    for (Component* component : target->components())
    {
        // A component already marked for destruction can still be in the list; passing over it
        // lets a later one take the call.
        if (component->isDestroyRequested())
            continue;
        if (!m_component.empty() && !IsOfTypeNamed(*component, m_component))
            continue;
        if (MethodRegistry::Find(*component, m_method, kind) != nullptr)
            return component;
    }
    return nullptr;
}

bool PersistentCall::Invoke() const
{
    GameObject* target = m_target.Get();
    // This check comes before ResolveTarget, which also returns null for a lost target, so that
    // only a missing method logs a warning.
    if (target == nullptr)
        return false;
    Component* component = ResolveTarget();
    if (component == nullptr)
    {
        const std::string owner = m_component.empty() ? "any component" : m_component;
        Log::Warning("No method " + m_method + "(" +
                         MethodRegistry::KindName(static_cast<MethodArgument::Kind>(m_mode)) + ") on " +
                         owner + " of '" + target->name() + "'; the call does nothing",
                     target);
        return false;
    }
    // The registry searches again with the same name and kind, so it settles on the method that
    // made ResolveTarget accept this component.
    return MethodRegistry::Invoke(*component, m_method, argument());
}

// Results are ignored, so a call that fails does not stop those after it.
void PersistentCall::InvokeAll(const std::vector<PersistentCall>& calls)
{
    // A call may change the list (a button rebinding itself): walk a copy.
    const std::vector<PersistentCall> snapshot = calls;
    for (const PersistentCall& call : snapshot)
        call.Invoke();
}

bool EnumNames<PersistentCall::Mode>::TryParse(std::string_view name, PersistentCall::Mode& value)
{
    static constexpr EnumName<PersistentCall::Mode> TABLE[] = {
        {"NONE", PersistentCall::Mode::NONE},     {"INT", PersistentCall::Mode::INT},
        {"FLOAT", PersistentCall::Mode::FLOAT},   {"BOOL", PersistentCall::Mode::BOOL},
        {"STRING", PersistentCall::Mode::STRING},
    };
    return TryParseEnumName(TABLE, name, value);
}

} // namespace engine

ENGINE_REGISTER_RECORD(engine::PersistentCall);
