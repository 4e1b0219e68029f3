#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Scene;
class ScriptableObject;
class World;

// The content of one World, read from a content root directory:
//   build.json                 the build list {"scenes": ["Main", ...]}
//   scenes/<Name>.json         one scene per build-list name
//   resources/<Path>.json      prefabs and data assets for Resources::Load
// Loaded prefabs (dormant template objects, in no scene, never alive) and
// data assets are cached by path for the database's life. Give the database
// to its World (World::SetContent, or Mount): the templates are destroyed
// with it, inside the World. See engine/content/README.md for the formats.
class ContentDatabase
{
public:
    struct Resource
    {
        GameObject* prefab = nullptr; // template root, owned by the database
        std::shared_ptr<ScriptableObject> asset;
    };

    // Prefab files loading other prefab files, one inside the other.
    static constexpr size_t MAX_NESTED_FILES = 64;

    // Reads <root>/build.json; a missing one is an empty build list. A broken
    // one is a ContentError.
    explicit ContentDatabase(std::string root);
    ~ContentDatabase();
    ContentDatabase(const ContentDatabase&) = delete;
    ContentDatabase& operator=(const ContentDatabase&) = delete;

    // Creates a database for `root`, installs it and hands it to the world.
    static ContentDatabase& Mount(World& world, std::string root);
    // Gives the world's SceneManager the build list and the scene builder.
    void Install(World& world);

    const std::string& root() const { return m_root; }
    const std::vector<std::string>& buildList() const { return m_buildList; }

    // Builds the objects of scenes/<name>.json into the scene, dormant (the
    // SceneManager brings them alive). All or nothing; ContentError when broken
    // or when `name` is not a resource path.
    void BuildScene(Scene& scene, const std::string& name);

    // Null when `path` is not a resource path or has no file; ContentError
    // when the file is broken. Cached: the same path gives the same object.
    const Resource* LoadResource(std::string_view path);
    // The template root; null also when the file is a data asset.
    GameObject* LoadPrefab(std::string_view path);
    // The asset; null also when the file is a prefab.
    std::shared_ptr<ScriptableObject> LoadAsset(std::string_view path);

    // Relative, '/' separated, without empty, "." or ".." parts, backslashes
    // or NUL characters: such a path cannot leave its content folder.
    static bool IsResourcePath(std::string_view path);
    // Whether `path` is being loaded right now (a file that includes itself).
    bool IsLoading(std::string_view path) const;
    // The file of a resource path, as messages show it.
    std::string ResourceDisplayName(std::string_view path) const;

private:
    Resource LoadPrefabFile(const std::string& file, const nlohmann::json& document);
    Resource LoadAssetFile(const std::string& file, std::string_view path, const nlohmann::json& document);
    std::string FilePath(std::string_view relative) const;
    // JsonFile::Read of a file that, links resolved, lies inside the content folder.
    bool ReadFile(const std::string& file, nlohmann::json& out) const;

    std::string m_root;
    std::filesystem::path m_canonicalRoot;
    std::vector<std::string> m_buildList;
    std::unordered_map<std::string, Resource> m_resources;
    std::vector<std::string> m_loading;
    // Seen by the installed scene builder, which may outlive the database.
    std::shared_ptr<ContentDatabase*> m_self;
};

} // namespace engine
