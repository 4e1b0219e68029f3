#pragma once

#include "engine/content/FieldTraits.h"
#include "engine/content/TypeInfo.h"

#include <string_view>
#include <type_traits>

namespace engine {

// Handed to a type's `static void Reflect(engine::TypeBuilder<T>& type)`,
// which names the fields content files may set:
//
//   void Giant::Reflect(engine::TypeBuilder<Giant>& type)
//   {
//       type.Base<engine::Behaviour>();
//       type.Field("m_speed", &Giant::m_speed);
//   }
//
// Private fields are fine: Reflect is a member, so it may take their address.
template <typename T> class TypeBuilder
{
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    // Inherits the fields of B's registration (they come first). Engine
    // bases without fields (Behaviour, Component, ScriptableObject) are fine.
    template <typename B> TypeBuilder& Base()
    {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of T");
        m_info.SetBase(typeid(B),
                       [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); });
        return *this;
    }

    template <typename M, typename C> TypeBuilder& Field(std::string_view name, M C::*member)
    {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to T or one of its bases");
        m_info.AddField(name, ValueTypeOf<M>(),
                        [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); });
        return *this;
    }

private:
    TypeInfo& m_info;
};

} // namespace engine
