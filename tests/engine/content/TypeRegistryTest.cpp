/*
 * Checks that the registration macros enter component, asset and record types in TypeRegistry, and
 * that a lookup by name and one by C++ type give the same TypeInfo. The test registers nothing
 * itself, so the macros at file scope must have taken effect before it runs.
 */
#include "engine/content/TypeRegistry.h"

#include "engine/content/ScriptableObject.h"
#include "engine/core/Component.h"

#include <gtest/gtest.h>

namespace registrytest {

struct Marker : engine::Component
{
};

struct Renamed : engine::Component
{
};

struct Settings : engine::ScriptableObject
{
};

struct Span
{
    float length = 0.0f;
    static void Reflect(engine::TypeBuilder<Span>& type) { type.Field("length", &Span::length); }
};

} // namespace registrytest

ENGINE_REGISTER_COMPONENT(registrytest::Marker);
ENGINE_REGISTER_COMPONENT(registrytest::Renamed, "RegistryTest.Renamed");
ENGINE_REGISTER_ASSET(registrytest::Settings);
ENGINE_REGISTER_RECORD(registrytest::Span);

namespace {

using engine::TypeKind;
using engine::TypeRegistry;

// The one-argument form names a type as written; the two-argument form keeps the given name.
TEST(TypeRegistryTest, RegistrationNamesTheTypeAsWrittenOrAsGiven)
{
    struct Case
    {
        const char* name;
        // A type_index, because the type_info that typeid yields cannot be copied into a table.
        std::type_index type;
        TypeKind kind;
    };
    const Case cases[] = {
        {"registrytest::Marker", typeid(registrytest::Marker), TypeKind::COMPONENT},
        {"RegistryTest.Renamed", typeid(registrytest::Renamed), TypeKind::COMPONENT},
        {"registrytest::Settings", typeid(registrytest::Settings), TypeKind::ASSET},
        {"registrytest::Span", typeid(registrytest::Span), TypeKind::RECORD},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const engine::TypeInfo* info = TypeRegistry::Instance().Find(c.name);
        // ASSERT rather than EXPECT, since info is dereferenced below.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info, TypeRegistry::Instance().Find(c.type));
        EXPECT_EQ(info->kind(), c.kind);
    }
    // A given name replaces the written one; the type is not listed under both.
    EXPECT_EQ(TypeRegistry::Instance().Find("registrytest::Renamed"), nullptr);
}

} // namespace
