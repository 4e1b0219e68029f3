#pragma once

#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;
class Transform;
struct ValueType;

// Deep copies of object sub-trees, dormant (no callbacks yet). Shared by
// Instantiate and by prefab instances in content files. Internal to the
// content module.
class ObjectCopier
{
public:
    // Original object or component to its copy.
    using CopyMap = std::unordered_map<const Object*, Object*>;

    // Copies names, tags, layers, activeSelf flags, local transform values
    // and every component of a registered type with its registered fields;
    // references into the sub-tree point at the copies, others stay. The
    // root goes under `parent`, else becomes a root of `scene` (with neither,
    // of nobody). `copies` receives the new components in tree order.
    static GameObject* CopyDormant(GameObject* original, Scene* scene, Transform* parent,
                                   std::vector<Component*>& copies, CopyMap* map = nullptr);

    // Points every reference held in the value at its copy, where there is one.
    static void Remap(const ValueType& type, void* value, const CopyMap& map);
};

} // namespace engine
