#pragma once

// Forward declarations of the content module, for headers that name its
// types without using them: a reflected type's `static void Reflect(
// engine::TypeBuilder<T>&)` needs only this.
namespace engine {

template <typename T> class TypeBuilder;
struct TypeInfo;
class TypeRegistry;
class ContentDatabase;
class ScriptableObject;

} // namespace engine
