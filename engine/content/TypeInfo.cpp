/*
 * Describes one registered type and works out its full field list the first time fields() or
 * base() asks for it. Resolving runs the type's Reflect hook, which reports back through SetBase
 * and AddField. The base's fields, themselves resolved on demand, are then joined with the type's
 * own.
 */
#include "engine/content/TypeInfo.h"

#include "engine/content/ScriptableObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"

#include <stdexcept>

namespace engine {

namespace {

// Engine bases that have no registration of their own and no fields.
bool IsFieldlessEngineBase(const std::type_info& type)
{
    // For these Resolve leaves m_base null and inherits nothing, instead of throwing over a
    // missing registration.
    return type == typeid(Object) || type == typeid(Component) || type == typeid(Behaviour) ||
           type == typeid(ScriptableObject);
}

// Records named by fields must be registered; checked once, when the owning
// type is first used, so a missing registration fails loudly in any test.
void CheckRecords(const TypeInfo& owner, const FieldInfo& field, const ValueType& type)
{
    // Unwraps nested lists, so a list of lists of a record is checked for that record.
    if (type.kind == ValueKind::LIST)
    {
        CheckRecords(owner, field, *type.element);
        return;
    }
    if (type.kind != ValueKind::RECORD)
        return;
    // The record is only looked up and its own fields are not resolved, so a mistake inside it
    // shows when that record is first used.
    const TypeInfo* record = TypeRegistry::Instance().Find(std::type_index(*type.cppType));
    if (record == nullptr || record->kind() != TypeKind::RECORD)
    {
        throw std::logic_error("field " + field.name + " of " + owner.name() + " holds " +
                               TypeRegistry::DisplayName(*type.cppType) +
                               ", which is not registered with ENGINE_REGISTER_RECORD");
    }
}

} // namespace

TypeInfo::TypeInfo(std::string name, const std::type_info& type, TypeKind kind, Hooks hooks)
    : m_name(std::move(name)), m_type(type), m_kind(kind), m_hooks(hooks)
{}

const std::vector<FieldInfo>& TypeInfo::fields() const
{
    // The list is built once and not changed afterwards, so pointers that FindField returns into
    // it last as long as this TypeInfo.
    if (!m_resolved)
        Resolve();
    return m_fields;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const
{
    // The first match is the only one, because Resolve rejects a name that is already taken,
    // inherited names included.
    for (const FieldInfo& field : fields())
    {
        if (field.name == name)
            return &field;
    }
    return nullptr;
}

const TypeInfo* TypeInfo::base() const
{
    if (!m_resolved)
        Resolve();
    return m_base;
}

std::unique_ptr<Component> TypeInfo::CreateComponent() const
{
    if (m_hooks.makeComponent == nullptr)
        return nullptr;
    std::unique_ptr<Component> component = m_hooks.makeComponent();
    // Lets TypeRegistry::FindFor return this type straight from the component.
    component->SetTypeInfo(this);
    return component;
}

std::shared_ptr<ScriptableObject> TypeInfo::CreateAsset() const
{
    return m_hooks.makeAsset ? m_hooks.makeAsset() : nullptr;
}

void TypeInfo::SetBase(const std::type_info& base, void* (*upcast)(void*))
{
    m_baseType = &base;
    m_upcast = upcast;
}

void TypeInfo::AddField(std::string_view name, const ValueType* type, std::function<void*(void*)> address)
{
    m_ownFields.push_back(FieldInfo{std::string(name), type, std::move(address)});
}

void TypeInfo::Resolve() const
{
    // The flag is still set only if resolving this type has led back to itself.
    if (m_resolving)
        throw std::logic_error(m_name + " is its own base");
    m_resolving = true;
    // Reflect fills the builder-facing members; they are written once, here.
    auto& self = const_cast<TypeInfo&>(*this);
    if (m_hooks.reflect != nullptr)
        m_hooks.reflect(self);

    std::vector<FieldInfo> fields;
    if (m_baseType != nullptr && !IsFieldlessEngineBase(*m_baseType))
    {
        m_base = TypeRegistry::Instance().Find(std::type_index(*m_baseType));
        if (m_base == nullptr)
        {
            m_resolving = false;
            throw std::logic_error(m_name + " names " + TypeRegistry::DisplayName(*m_baseType) +
                                   " as its base, but that type is not registered");
        }
        // Resolves the base first if needed, so its list already includes whatever it inherits.
        for (const FieldInfo& inherited : m_base->fields())
        {
            void* (*upcast)(void*) = m_upcast;
            std::function<void*(void*)> inner = inherited.address;
            // An inherited address function expects a pointer to the base, which may sit at
            // another offset, so the object is converted first. With C derived from B and B from
            // A, a field of A is reached from C by going C to B, then B to A, then to the member.
            fields.push_back(FieldInfo{inherited.name, inherited.type,
                                       [upcast, inner](void* object) { return inner(upcast(object)); }});
        }
    }
    for (FieldInfo& own : self.m_ownFields)
    {
        // `fields` holds the inherited entries and the own ones added so far, so both kinds of
        // clash are caught.
        for (const FieldInfo& existing : fields)
        {
            if (existing.name == own.name)
            {
                m_resolving = false;
                throw std::logic_error(m_name + " registers the field " + own.name + " twice");
            }
        }
        CheckRecords(*this, own, *own.type);
        fields.push_back(std::move(own));
    }
    self.m_ownFields.clear();
    // Stored only after the checks have passed, so a throw leaves no partial list behind.
    m_fields = std::move(fields);
    m_resolving = false;
    m_resolved = true;
}

} // namespace engine
