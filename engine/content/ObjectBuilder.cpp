/*
 * Builds a tree of dormant objects from the JSON array of a scene or prefab file. A first walk
 * creates the objects and components, copies prefabs and records ids, while component fields and
 * prefab overrides are only queued. Once the whole tree exists, the queued fields are read, so a
 * reference can resolve to an object defined later, and then the components copied from prefabs
 * get their OnAfterCopy. The walk and the field pass share one FieldReader and the id table it was
 * given. An error in either destroys the roots made so far and is passed on to the caller.
 */
#include "engine/content/ObjectBuilder.h"

#include "engine/content/ContentDatabase.h"
#include "engine/content/ObjectCopier.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldLifecycle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace engine {

using nlohmann::json;

namespace {

const char* KindName(TypeKind kind)
{
    switch (kind)
    {
    case TypeKind::COMPONENT:
        return "component";
    case TypeKind::ASSET:
        return "data asset";
    case TypeKind::RECORD:
        return "record";
    }
    // Reached only by a value that is none of the enumerators.
    return "type";
}

// Levels of the tree under `root`, itself included; without recursion, as templates are checked
// against the limit only here.
int TreeHeight(GameObject& root)
{
    // A root without children has height 1. Each open entry pairs a transform with its own level,
    // so the result is the largest level met.
    int height = 0;
    std::vector<std::pair<Transform*, int>> open{{root.transform(), 1}};
    while (!open.empty())
    {
        // Taken by value: pop_back destroys the entry, and adding the children may move the
        // vector's storage.
        const auto [transform, level] = open.back();
        open.pop_back();
        height = std::max(height, level);
        for (Transform* child : transform->children())
            open.emplace_back(child, level + 1);
    }
    return height;
}

} // namespace

// The reader keeps a pointer to m_ids, which is still empty here and fills during the walk. m_ids
// is declared before m_reader, so it is constructed first.
ObjectBuilder::ObjectBuilder(ContentDatabase& database, std::string file)
    : m_reader(database, std::move(file), &m_ids)
{}

// Use a builder for one call only: the queued fields, ids and roots are not emptied after a
// successful build. The JSON must stay alive and unchanged until the call returns, because
// m_pending points into it.
std::vector<GameObject*> ObjectBuilder::Build(const json& objects, Scene* scene)
{
    // Checked before the try block, since the cleanup there needs a current World as well.
    if (World::TryCurrent() == nullptr)
        throw std::logic_error("content objects can only be built inside a World");
    const std::string path = "/objects";
    if (!objects.is_array())
        m_reader.Fail(path, "expected an array of objects, got " + FieldReader::Describe(objects));
    try
    {
        for (size_t i = 0; i < objects.size(); ++i)
        {
            // Each root gets its own path string, which BuildNode lengthens and shortens in place
            // for the levels below.
            std::string nodePath = FieldReader::Child(path, i);
            BuildNode(objects[i], scene, nullptr, nodePath, 1);
        }
        // Fields last: a reference may name an id defined further down.
        for (const PendingFields& pending : m_pending)
            m_reader.ReadFields(*pending.type, pending.type->Cast(pending.component), *pending.fields,
                                pending.path);
    } catch (...)
    {
        // Covers both the walk and the field pass, so a bad field in the last component also
        // removes the objects that were built without error.
        DestroyBuilt();
        throw;
    }
    // Runs after the field pass, so a copied component sees its overrides already applied.
    // Components created directly from JSON are not in this list.
    for (Component* copy : m_copies)
        copy->OnAfterCopy();
    return m_roots;
}

// Only the roots are listed; their children go with them. The last root built is destroyed first.
void ObjectBuilder::DestroyBuilt()
{
    World& world = World::Current();
    for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it)
        WorldLifecycle::DestroyImmediate(world, *it);
    m_roots.clear();
}

// Chooses between a prefab copy and a plain object by the presence of the "prefab" key. The type
// check comes first because the key lookup needs a JSON object, and the depth check comes before
// anything is created for this node.
GameObject* ObjectBuilder::BuildNode(const json& node, Scene* scene, Transform* parent, std::string& path,
                                     int depth)
{
    m_reader.ExpectObject(node, path, "an object");
    // Roots have depth 1, so an object at depth 64 is accepted and one at 65 is refused.
    if (depth > MAX_TREE_DEPTH)
        m_reader.Fail(path, "objects are nested deeper than " + std::to_string(MAX_TREE_DEPTH) + " levels");
    if (node.contains("prefab"))
        return BuildInstance(node, scene, parent, path, depth);
    return BuildObject(node, scene, parent, path, depth);
}

// Creates the object first and then fills it in, with components before children. The checks rely
// on Fail not returning: the code after each one uses the value that was just tested.
GameObject* ObjectBuilder::BuildObject(const json& node, Scene* scene, Transform* parent, std::string& path,
                                       int depth)
{
    m_reader.CheckKeys(node, {"id", "name", "tag", "layer", "active", "transform", "components", "children"},
                       path);
    if (!node.contains("name"))
        m_reader.Fail(path, "an object needs a \"name\"");
    const std::string& name = m_reader.ReadString(node.at("name"), FieldReader::Child(path, "name"));

    // Only a root is given the scene; a child is placed through its parent.
    GameObject* object = GameObject::CreateDormant(name, parent == nullptr ? scene : nullptr, parent);
    // Listed before anything else is read, so that a failure further down finds this root and
    // destroys it.
    if (parent == nullptr)
        m_roots.push_back(object);
    RegisterId(node, object, path);
    if (node.contains("tag"))
        object->SetTag(m_reader.ReadString(node.at("tag"), FieldReader::Child(path, "tag")));
    if (node.contains("layer"))
        object->SetLayer(static_cast<int>(
            m_reader.ReadInteger(node.at("layer"), FieldReader::Child(path, "layer"), 0, 31)));
    // An object without "active" keeps the flag it was created with.
    ReadActivity(node, *object, path);
    if (node.contains("transform"))
        ReadTransform(node.at("transform"), *object->transform(), FieldReader::Child(path, "transform"));

    if (node.contains("components"))
    {
        const json& components = node.at("components");
        const std::string componentsPath = FieldReader::Child(path, "components");
        if (!components.is_array())
            m_reader.Fail(componentsPath,
                          "expected an array of components, got " + FieldReader::Describe(components));
        for (size_t i = 0; i < components.size(); ++i)
            BuildComponent(object, components[i], FieldReader::Child(componentsPath, i));
    }
    if (node.contains("children"))
    {
        const json& children = node.at("children");
        const std::string childrenPath = FieldReader::Child(path, "children");
        if (!children.is_array())
            m_reader.Fail(childrenPath,
                          "expected an array of objects, got " + FieldReader::Describe(children));
        // One path grows and shrinks along the tree: a copy per level would cost depth squared.
        const size_t nodeLength = path.size();
        // With path "/objects/0" the third child is built under "/objects/0/children/2", and
        // resizing to the saved 10 characters restores the path for the next child.
        for (size_t i = 0; i < children.size(); ++i)
        {
            path += "/children/";
            path += std::to_string(i);
            BuildNode(children[i], nullptr, object->transform(), path, depth + 1);
            path.resize(nodeLength);
        }
    }
    return object;
}

// Creates and attaches one component, but only queues its fields. "enabled" and "id" are handled
// at once, as neither depends on other objects.
void ObjectBuilder::BuildComponent(GameObject* object, const json& node, const std::string& path)
{
    m_reader.ExpectObject(node, path, "a component");
    m_reader.CheckKeys(node, {"type", "id", "enabled", "fields"}, path);
    if (!node.contains("type"))
        m_reader.Fail(path, "a component needs a \"type\"");
    const std::string typePath = FieldReader::Child(path, "type");
    const std::string& typeName = m_reader.ReadString(node.at("type"), typePath);
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    if (type == nullptr)
        m_reader.Fail(typePath, "unknown component type \"" + typeName + "\"");
    if (type->kind() != TypeKind::COMPONENT)
        m_reader.Fail(typePath,
                      "\"" + typeName + "\" is a " + KindName(type->kind()) + " type, not a component");
    // The object already has its Transform, so a second one from the component list is refused.
    if (type->type() == typeid(Transform))
        m_reader.Fail(typePath, "every object has its transform; set it with the object's \"transform\"");
    std::unique_ptr<Component> created = type->CreateComponent();
    if (created == nullptr)
        m_reader.Fail(typePath, "\"" + typeName + "\" is abstract and cannot be created");

    // Ownership moves to the object here. If a later step fails, the component is destroyed along
    // with its root; the raw pointer serves for the id table and the queue.
    Component* component = object->AttachComponentDormant(std::move(created));
    if (node.contains("enabled"))
        component->SetEnabled(m_reader.ReadBool(node.at("enabled"), FieldReader::Child(path, "enabled")));
    RegisterId(node, component, path);
    // Keeps the address of the JSON value, not a copy of it. Build reads it once all ids are
    // known.
    if (node.contains("fields"))
        m_pending.push_back(
            PendingFields{component, type, &node.at("fields"), FieldReader::Child(path, "fields")});
}

// Places a copy of a prefab and applies this node's changes to the copy's root. The accepted keys
// include no tag, layer, components or children, so those come from the prefab alone.
GameObject* ObjectBuilder::BuildInstance(const json& node, Scene* scene, Transform* parent,
                                         const std::string& path, int depth)
{
    m_reader.CheckKeys(node, {"prefab", "id", "name", "active", "transform", "overrides"}, path);
    const std::string prefabPath = FieldReader::Child(path, "prefab");
    GameObject* source = m_reader.LoadPrefab(node.at("prefab"), prefabPath);
    // The copy's root sits at depth, so its deepest level is depth - 1 + height. At depth 60 a
    // prefab of 5 levels ends at 64 and fits, while one of 6 would reach 65. Checked before
    // copying, so nothing has to be undone.
    if (const int height = TreeHeight(*source); depth - 1 + height > MAX_TREE_DEPTH)
        m_reader.Fail(prefabPath, "the copy of this prefab (" + std::to_string(height) +
                                      " levels) would nest objects deeper than " +
                                      std::to_string(MAX_TREE_DEPTH) + " levels");

    std::vector<Component*> copies;
    GameObject* object =
        ObjectCopier::CopyDormant(source, parent == nullptr ? scene : nullptr, parent, copies);
    if (parent == nullptr)
        m_roots.push_back(object);
    // Collected from all instances of the file, as OnAfterCopy has to wait for the field pass.
    m_copies.insert(m_copies.end(), copies.begin(), copies.end());
    // The id stands for the root of the copy; nothing inside the copy gets an id here.
    RegisterId(node, object, path);
    if (node.contains("name"))
        object->SetName(m_reader.ReadString(node.at("name"), FieldReader::Child(path, "name")));
    ReadActivity(node, *object, path);
    if (node.contains("transform"))
        ReadTransform(node.at("transform"), *object->transform(), FieldReader::Child(path, "transform"));

    if (!node.contains("overrides"))
        return object;
    const json& overrides = node.at("overrides");
    const std::string overridesPath = FieldReader::Child(path, "overrides");
    m_reader.ExpectObject(overrides, overridesPath, "overrides {\"Type::Name\": {\"field\": value}}");
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
    {
        const std::string typePath = FieldReader::Child(overridesPath, it.key());
        const TypeInfo* type = TypeRegistry::Instance().Find(it.key());
        if (type == nullptr)
            m_reader.Fail(typePath, "unknown component type \"" + it.key() + "\"");
        if (type->kind() != TypeKind::COMPONENT)
            m_reader.Fail(typePath,
                          "\"" + it.key() + "\" is a " + KindName(type->kind()) + " type, not a component");
        Component* target = nullptr;
        // Only components on the copy's root are searched, not those of its children. The first
        // match wins, so when two components fit the type, the second cannot be reached by an
        // override.
        for (Component* component : object->components())
        {
            if (type->Cast(component) != nullptr)
            {
                target = component;
                break;
            }
        }
        if (target == nullptr)
        {
            m_reader.Fail(typePath, "the root of prefab \"" + node.at("prefab").get<std::string>() +
                                        "\" has no " + it.key() + " component");
        }
        // Overrides join the same queue as ordinary fields, so they too may refer to ids defined
        // later in the file.
        m_pending.push_back(PendingFields{target, type, &it.value(), typePath});
    }
    return object;
}

void ObjectBuilder::ReadActivity(const json& node, GameObject& object, const std::string& path)
{
    if (node.contains("active"))
        object.SetActive(m_reader.ReadBool(node.at("active"), FieldReader::Child(path, "active")));
}

// Sets the local position, rotation and scale that the node names. A part that is missing is left
// alone, so a prefab copy keeps the prefab's value for it.
void ObjectBuilder::ReadTransform(const json& node, Transform& transform, const std::string& path)
{
    m_reader.ExpectObject(node, path, "a transform {\"position\", \"rotation\", \"scale\"}");
    m_reader.CheckKeys(node, {"position", "rotation", "scale"}, path);
    if (node.contains("position"))
    {
        Vector3 position;
        m_reader.ReadValue(*ValueTypeOf<Vector3>(), &position, node.at("position"),
                           FieldReader::Child(path, "position"));
        transform.SetLocalPosition(position);
    }
    if (node.contains("rotation"))
    {
        const json& rotation = node.at("rotation");
        const std::string rotationPath = FieldReader::Child(path, "rotation");
        Quaternion value;
        // Exactly one key is required, so an object holding both "quaternion" and "euler" ends in
        // the error below, as does a bare array of four numbers.
        if (rotation.is_object() && rotation.size() == 1 && rotation.contains("quaternion"))
        {
            const json& quaternion = rotation.at("quaternion");
            const std::string quaternionPath = FieldReader::Child(rotationPath, "quaternion");
            if (!quaternion.is_array())
                m_reader.Fail(quaternionPath,
                              "expected [x, y, z, w], got " + FieldReader::Describe(quaternion));
            m_reader.ReadValue(*ValueTypeOf<Quaternion>(), &value, quaternion, quaternionPath);
            // Hand-typed quaternions are rarely exactly unit length; a pose must be.
            const float sqrLength = Quaternion::Dot(value, value);
            // Compares the squared length, so the limit corresponds to a length of 1e-6. Written
            // as a negated comparison so that NaN is refused too. A value such as [0, 0, 0, 2] has
            // squared length 4 and is scaled to [0, 0, 0, 1].
            if (!(sqrLength > 1e-12f))
                m_reader.Fail(quaternionPath, "a rotation quaternion cannot be zero");
            value.Normalize();
        }
        else if (rotation.is_array() && rotation.size() == 3)
        {
            // A bare array of three is read as a plain vector of degrees and converted here.
            Vector3 euler;
            m_reader.ReadValue(*ValueTypeOf<Vector3>(), &euler, rotation, rotationPath);
            value = Quaternion::Euler(euler);
        }
        else if (rotation.is_object() && rotation.size() == 1 && rotation.contains("euler"))
        {
            // The spelling quaternion fields use.
            m_reader.ReadValue(*ValueTypeOf<Quaternion>(), &value, rotation, rotationPath);
        }
        else
        {
            m_reader.Fail(rotationPath,
                          "expected Euler angles [x, y, z] in degrees or {\"quaternion\": [x, y, z, w]}, "
                          "got " +
                              FieldReader::Describe(rotation));
        }
        transform.SetLocalRotation(value);
    }
    if (node.contains("scale"))
    {
        Vector3 scale;
        m_reader.ReadValue(*ValueTypeOf<Vector3>(), &scale, node.at("scale"),
                           FieldReader::Child(path, "scale"));
        transform.SetLocalScale(scale);
    }
}

// Records the node's optional id for the object or component built from it. Both kinds share one
// table, so within one builder an object and a component cannot use the same id.
void ObjectBuilder::RegisterId(const json& node, Object* object, const std::string& path)
{
    if (!node.contains("id"))
        return;
    const std::string idPath = FieldReader::Child(path, "id");
    // The whole signed 64-bit range is accepted, negative ids and 0 included.
    const int64_t id = m_reader.ReadInteger(node.at("id"), idPath, std::numeric_limits<int64_t>::min(),
                                            std::numeric_limits<int64_t>::max());
    // When the id is taken, emplace leaves the first entry in place, so the message can name the
    // node that used it first.
    auto [it, inserted] = m_idPaths.emplace(id, path);
    if (!inserted)
        m_reader.Fail(idPath, "id " + std::to_string(id) + " is already used at " + it->second);
    // Reached only for a new id, so an entry is never overwritten. The reader looks references up
    // in this table during the field pass.
    m_ids[id] = object;
}

} // namespace engine
