#pragma once

#include "engine/content/FieldReader.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class ContentDatabase;
class GameObject;
class Scene;
class Transform;
struct TypeInfo;

// Builds the objects of one scene or prefab file, dormant. Internal to the
// content module.
class ObjectBuilder
{
public:
    // Objects inside one another, counting the roots as 1 and prefab copies with their own depth.
    static constexpr int MAX_TREE_DEPTH = 64;

    ObjectBuilder(ContentDatabase& database, std::string file);

    // Builds the OBJECT array found at "/objects": roots of `scene`, or of
    // nobody when it is null. All or nothing: on a ContentError every object
    // built so far is destroyed (they never had callbacks) before it goes on.
    std::vector<GameObject*> Build(const nlohmann::json& objects, Scene* scene);

private:
    struct PendingFields
    {
        Component* component = nullptr;
        const TypeInfo* type = nullptr;
        const nlohmann::json* fields = nullptr;
        std::string path;
    };

    // `path` is the node's JSON path; children extend it while they are built and it is back as
    // it was on return. `depth` is the node's own (roots are 1).
    GameObject* BuildNode(const nlohmann::json& node, Scene* scene, Transform* parent, std::string& path,
                          int depth);
    GameObject* BuildObject(const nlohmann::json& node, Scene* scene, Transform* parent, std::string& path,
                            int depth);
    GameObject* BuildInstance(const nlohmann::json& node, Scene* scene, Transform* parent,
                              const std::string& path, int depth);
    void BuildComponent(GameObject* object, const nlohmann::json& node, const std::string& path);
    void ReadTransform(const nlohmann::json& node, Transform& transform, const std::string& path);
    void ReadActivity(const nlohmann::json& node, GameObject& object, const std::string& path);
    void RegisterId(const nlohmann::json& node, Object* object, const std::string& path);
    void DestroyBuilt();

    FieldReader::IdTable m_ids;
    std::unordered_map<int64_t, std::string> m_idPaths;
    FieldReader m_reader;
    std::vector<PendingFields> m_pending;
    std::vector<Component*> m_copies;
    std::vector<GameObject*> m_roots;
};

} // namespace engine
