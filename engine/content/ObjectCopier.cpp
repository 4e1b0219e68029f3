/*
 * Copies a tree of objects in three passes. The tree is first flattened into a list, then each
 * listed object is recreated with its components and their raw field values, and last the
 * references inside those fields are redirected. The map from originals to copies ties the passes
 * together: the second fills it and the third reads it. Redirecting has to wait for the full map,
 * because a field may refer to an object that comes later in the tree.
 */
#include "engine/content/ObjectCopier.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// `parent` is an index into the same list, or -1 for the root. A parent comes before its children,
// so its copy exists by the time a child needs it.
struct Node
{
    GameObject* original = nullptr;
    int parent = -1;
};

// The shape of the sub-tree before anything is created, so a copy parented
// inside its own original is not copied again.
void Collect(GameObject* object, int parent, std::vector<Node>& out)
{
    // Taken before the push, so it is this object's own position. A root A with children B and C,
    // where B has a child D, gives A(-1), B(0), D(1), C(0).
    const int index = static_cast<int>(out.size());
    out.push_back(Node{object, parent});
    for (Transform* child : object->transform()->children())
        Collect(child->gameObject(), index, out);
}

// Decides from the type alone, without a value, so Remap can skip a whole list of plain values.
// The record lookup relies on TypeInfo having checked the registration when the owner's fields
// were resolved.
bool HoldsRefs(const ValueType& type)
{
    switch (type.kind)
    {
    case ValueKind::REF:
        return true;
    case ValueKind::LIST:
        return HoldsRefs(*type.element);
    case ValueKind::RECORD:
        for (const FieldInfo& field : TypeRegistry::Instance().Find(std::type_index(*type.cppType))->fields())
        {
            if (HoldsRefs(*field.type))
                return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace

GameObject* ObjectCopier::CopyDormant(GameObject* original, Scene* scene, Transform* parent,
                                      std::vector<Component*>& copies, CopyMap* mapOut)
{
    std::vector<Node> nodes;
    Collect(original, -1, nodes);

    CopyMap localMap;
    // Entries already in a caller's map take part in the redirecting too.
    CopyMap& map = mapOut != nullptr ? *mapOut : localMap;
    struct Copied
    {
        const TypeInfo* type = nullptr;
        Component* copy = nullptr;
    };
    std::vector<Copied> copied;
    std::vector<GameObject*> made;
    made.reserve(nodes.size());
    const TypeRegistry& registry = TypeRegistry::Instance();

    for (const Node& node : nodes)
    {
        GameObject* source = node.original;
        // `made` runs parallel to `nodes`, so a parent index is valid in both. The scene is passed
        // on only when there is no parent transform.
        Transform* under = node.parent < 0 ? parent : made[static_cast<size_t>(node.parent)]->transform();
        GameObject* copy =
            GameObject::CreateDormant(source->name(), under == nullptr ? scene : nullptr, under);
        made.push_back(copy);
        copy->SetTag(source->tag());
        copy->SetLayer(source->layer());
        copy->SetActive(source->activeSelf());
        Transform* from = source->transform();
        Transform* to = copy->transform();
        to->SetLocalPositionAndRotation(from->localPosition(), from->localRotation());
        to->SetLocalScale(from->localScale());
        // Object and transform get separate entries, since a field may refer to either.
        map[source] = copy;
        map[from] = to;

        const std::vector<Component*>& components = source->components();
        for (size_t i = 1; i < components.size(); ++i)
        {
            Component* component = components[i];
            // A skipped component gets no map entry, so copied references to it keep pointing at
            // the original.
            if (component->isDestroyRequested())
                continue;
            const TypeInfo* type = registry.FindFor(*component);
            std::unique_ptr<Component> fresh =
                type != nullptr && type->kind() == TypeKind::COMPONENT ? type->CreateComponent() : nullptr;
            if (fresh == nullptr)
            {
                Log::Warning("Copying '" + source->name() +
                                 "': " + TypeRegistry::DisplayName(typeid(*component)) +
                                 " is not a registered component type, so it is not copied",
                             source);
                continue;
            }
            Component* raw = copy->AttachComponentDormant(std::move(fresh));
            raw->SetEnabled(component->enabled());
            // Field addresses expect a pointer to the registered type, which may differ from the
            // Component address, so both sides go through Cast.
            void* target = type->Cast(raw);
            void* value = type->Cast(component);
            // References copied here still point at the originals until the last pass.
            for (const FieldInfo& field : type->fields())
                field.type->copy(field.address(target), field.address(value));
            map[component] = raw;
            copied.push_back(Copied{type, raw});
            copies.push_back(raw);
        }
    }

    for (const Copied& entry : copied)
    {
        void* target = entry.type->Cast(entry.copy);
        for (const FieldInfo& field : entry.type->fields())
            Remap(*field.type, field.address(target), map);
    }
    return made.front();
}

void ObjectCopier::Remap(const ValueType& type, void* value, const CopyMap& map)
{
    switch (type.kind)
    {
    case ValueKind::REF:
        if (Object* target = type.getRef(value))
        {
            // A target outside the copied tree has no entry and is left as it is.
            auto it = map.find(target);
            if (it != map.end())
                type.setRef(value, it->second);
        }
        return;
    case ValueKind::LIST:
    {
        // Tested once per list, so a long list of numbers costs no walk over its elements.
        if (!HoldsRefs(*type.element))
            return;
        const size_t count = type.size(value);
        for (size_t i = 0; i < count; ++i)
            Remap(*type.element, type.at(value, i), map);
        return;
    }
    case ValueKind::RECORD:
    {
        const TypeInfo* record = TypeRegistry::Instance().Find(std::type_index(*type.cppType));
        // No Cast is needed: `value` already points at the record itself, which is stored inline.
        for (const FieldInfo& field : record->fields())
            Remap(*field.type, field.address(value), map);
        return;
    }
    default:
        return;
    }
}

} // namespace engine
