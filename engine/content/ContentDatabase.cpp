/*
 * Reads a world's JSON content: the build list at construction, scenes through a builder handed to
 * the SceneManager, and prefabs and data assets on first use. Scene and resource names must pass
 * IsResourcePath before they become file paths, and ReadFile checks the location again once links
 * are resolved. Loading one resource can lead to loading another, so LoadResource keeps a stack of
 * the paths in progress beside its cache. Broken content throws a ContentError that names the
 * file, while a missing resource is simply null.
 */
#include "engine/content/ContentDatabase.h"

#include "engine/content/ContentError.h"
#include "engine/content/FieldReader.h"
#include "engine/content/JsonFile.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/content/ScriptableObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/WorldLifecycle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <unordered_set>

namespace engine {

using nlohmann::json;

namespace {

// Without a World there is nobody to run callbacks, and templates never had any.
void DeleteTree(GameObject* object)
{
    // A copy of the list, so the loop does not depend on the parent's live list while the children
    // are deleted.
    const std::vector<Transform*> children = object->transform()->children();
    for (Transform* child : children)
        DeleteTree(child->gameObject());
    delete object;
}

// Whether `path` is `root` or lies under it; both are canonical.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root)
{
    // Compares whole path parts, not characters: /data/content2 is not inside /data/content,
    // because the parts "content2" and "content" differ.
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

} // namespace

ContentDatabase::ContentDatabase(std::string root)
    : m_root(std::move(root)), m_self(std::make_shared<ContentDatabase*>(this))
{
    std::error_code error;
    m_canonicalRoot = std::filesystem::weakly_canonical(m_root.empty() ? "." : m_root, error);
    const std::string file = FilePath("build.json");
    json document;
    if (!ReadFile(file, document))
        return;
    if (!document.is_object())
        throw ContentError(file, "",
                           "expected {\"scenes\": [\"Main\", ...]}, got " + FieldReader::Describe(document));
    // Unknown keys are errors, so a misspelt "scene" is reported instead of passing as an empty
    // build list.
    for (auto it = document.begin(); it != document.end(); ++it)
    {
        if (it.key() != "scenes")
            throw ContentError(file, FieldReader::Child("", it.key()),
                               "unknown key \"" + it.key() + "\" (expected \"scenes\")");
    }
    if (!document.contains("scenes"))
        return;
    const json& scenes = document.at("scenes");
    if (!scenes.is_array())
        throw ContentError(file, "/scenes",
                           "expected an array of scene names, got " + FieldReader::Describe(scenes));
    // Only detects repeats; m_buildList keeps the order of the file.
    std::unordered_set<std::string> listed;
    listed.reserve(scenes.size());
    m_buildList.reserve(scenes.size());
    for (size_t i = 0; i < scenes.size(); ++i)
    {
        const std::string path = FieldReader::Child("/scenes", i);
        if (!scenes[i].is_string() || !IsResourcePath(scenes[i].get<std::string>()))
            throw ContentError(file, path,
                               "expected a scene name such as \"Main\", got " +
                                   FieldReader::Describe(scenes[i]));
        const std::string& name = scenes[i].get_ref<const std::string&>();
        if (!listed.insert(name).second)
            throw ContentError(file, path, "scene \"" + name + "\" is listed twice");
        m_buildList.push_back(name);
    }
}

ContentDatabase::~ContentDatabase()
{
    *m_self = nullptr;
    World* world = World::TryCurrent();
    // Only prefabs need explicit destruction. Entries for data assets have a null prefab, and
    // their shared_ptr releases them with the map.
    for (auto& [path, resource] : m_resources)
    {
        if (resource.prefab == nullptr)
            continue;
        if (world != nullptr)
            WorldLifecycle::DestroyImmediate(*world, resource.prefab);
        else
            DeleteTree(resource.prefab);
    }
}

ContentDatabase& ContentDatabase::Mount(World& world, std::string root)
{
    auto database = std::make_unique<ContentDatabase>(std::move(root));
    // Moving the unique_ptr below does not move the database itself, so this reference stays
    // valid.
    ContentDatabase& raw = *database;
    raw.Install(world);
    world.SetContent(std::move(database));
    return raw;
}

void ContentDatabase::Install(World& world)
{
    SceneManager& scenes = world.sceneManager();
    scenes.SetBuildList(m_buildList);
    // The builder holds the shared cell instead of this. The destructor sets the cell to null, so
    // a scene built after that gets a ContentError and not a call on a dead object.
    std::shared_ptr<ContentDatabase*> self = m_self;
    scenes.SetBuilder([self](Scene& scene, const std::string& name) {
        if (*self == nullptr)
            throw ContentError(name, "", "the content database of this world was closed");
        (*self)->BuildScene(scene, name);
    });
}

bool ContentDatabase::ReadFile(const std::string& file, json& out) const
{
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(file, error);
    // canonical fails for a file that does not exist, so that case skips the check and is left to
    // the read below to report.
    if (!error && !m_canonicalRoot.empty() && !IsInside(resolved, m_canonicalRoot))
        throw ContentError(file, "",
                           "the file is a link to " + resolved.string() +
                               ", outside the content folder; content must stay inside " +
                               m_canonicalRoot.string());
    try
    {
        return JsonFile::Read(file, file, out);
    } catch (const json::exception& e)
    {
        // Callers then have a single exception type to handle, and the message names the file.
        throw ContentError(file, "", std::string("cannot be read as JSON: ") + e.what());
    }
}

std::string ContentDatabase::FilePath(std::string_view relative) const
{
    // With an empty root, paths are relative to the working directory; a leading '/' would make
    // them absolute.
    if (m_root.empty())
        return std::string(relative);
    return m_root + (m_root.back() == '/' ? "" : "/") + std::string(relative);
}

std::string ContentDatabase::ResourceDisplayName(std::string_view path) const
{
    return FilePath("resources/" + std::string(path) + ".json");
}

void ContentDatabase::BuildScene(Scene& scene, const std::string& name)
{
    // The name becomes a file path: never let it leave the scenes folder.
    if (!IsResourcePath(name))
    {
        throw ContentError(FilePath("scenes"), "",
                           "\"" + name + "\" is not a scene name (relative, '/' separated, no \"..\")");
    }
    const std::string file = FilePath("scenes/" + name + ".json");
    json document;
    // The build list is allowed to be missing and a missing resource gives null, but a scene that
    // was asked for by name must exist.
    if (!ReadFile(file, document))
        throw ContentError(file, "", "the scene file is missing (build.json lists \"" + name + "\")");
    if (!document.is_object())
        throw ContentError(file, "", "expected {\"objects\": [...]}, got " + FieldReader::Describe(document));
    for (auto it = document.begin(); it != document.end(); ++it)
    {
        if (it.key() != "objects")
            throw ContentError(file, FieldReader::Child("", it.key()),
                               "unknown key \"" + it.key() + "\" (expected \"objects\")");
    }
    // A file holding just {} is a valid scene without objects.
    if (!document.contains("objects"))
        return;
    ObjectBuilder builder(*this, file);
    builder.Build(document.at("objects"), &scene);
}

bool ContentDatabase::IsResourcePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    // Checks one part per turn. For "ui/" the first part is "ui" and start becomes 3, equal to the
    // size, so the loop runs once more, finds an empty part and refuses the path. For "ui" start
    // also becomes 3, now past the size, and the loop ends.
    size_t start = 0;
    while (start <= path.size())
    {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = slash + 1;
    }
    return true;
}

bool ContentDatabase::IsLoading(std::string_view path) const
{
    return std::find(m_loading.begin(), m_loading.end(), path) != m_loading.end();
}

const ContentDatabase::Resource* ContentDatabase::LoadResource(std::string_view path)
{
    if (!IsResourcePath(path))
        return nullptr;
    const std::string key(path);
    // Looked up before the cycle check: a path enters the cache only once its load has finished,
    // so a hit is complete.
    if (auto it = m_resources.find(key); it != m_resources.end())
        return &it->second;
    const std::string file = ResourceDisplayName(path);
    // If a refers to b and b back to a, the second request for a finds it still on the stack.
    // Without this the two would load each other until the depth limit.
    if (IsLoading(path))
        throw ContentError(file, "", "the file includes itself");
    // The stack may hold 64 paths, so the 65th nested file is refused. Its front is the outermost
    // file, where the chain began.
    if (m_loading.size() >= MAX_NESTED_FILES)
        throw ContentError(file, "",
                           "prefabs refer to prefabs more than " + std::to_string(MAX_NESTED_FILES) +
                               " files deep (from " + ResourceDisplayName(m_loading.front()) + ")");
    json document;
    // A missing file is not cached, so a later call looks on disk again.
    if (!ReadFile(file, document))
        return nullptr;

    m_loading.push_back(key);
    Resource resource;
    try
    {
        // The comparison is true when both keys are present as well as when neither is; exactly
        // one must be there.
        if (!document.is_object() || document.contains("objects") == document.contains("asset"))
        {
            throw ContentError(file, "",
                               "expected a prefab {\"objects\": [one object]} or a data asset "
                               "{\"asset\": \"Type::Name\", \"fields\": {...}}");
        }
        resource = document.contains("objects") ? LoadPrefabFile(file, document)
                                                : LoadAssetFile(file, path, document);
    } catch (...)
    {
        // A path left on the stack would make later attempts fail as if the file included itself.
        // Nothing has been cached, so the next call reads the file afresh.
        m_loading.pop_back();
        throw;
    }
    m_loading.pop_back();
    // Growth of an unordered_map does not move its elements, so pointers returned earlier stay
    // valid as more resources are added.
    return &m_resources.emplace(key, std::move(resource)).first->second;
}

ContentDatabase::Resource ContentDatabase::LoadPrefabFile(const std::string& file, const json& document)
{
    for (auto it = document.begin(); it != document.end(); ++it)
    {
        if (it.key() != "objects")
            throw ContentError(file, FieldReader::Child("", it.key()),
                               "unknown key \"" + it.key() + "\" in a prefab (expected \"objects\")");
    }
    const json& objects = document.at("objects");
    if (!objects.is_array() || objects.size() != 1)
    {
        const std::string found =
            objects.is_array() ? std::to_string(objects.size()) + " objects" : FieldReader::Describe(objects);
        throw ContentError(file, "/objects", "a prefab holds exactly one root object, found " + found);
    }
    ObjectBuilder builder(*this, file);
    Resource resource;
    // Built with no scene, which makes it a template. Taking the front relies on the check above
    // for exactly one root.
    resource.prefab = builder.Build(objects, nullptr).front();
    return resource;
}

ContentDatabase::Resource ContentDatabase::LoadAssetFile(const std::string& file, std::string_view path,
                                                         const json& document)
{
    FieldReader reader(*this, file, nullptr);
    reader.CheckKeys(document, {"asset", "fields"}, "");
    const std::string& typeName = reader.ReadString(document.at("asset"), "/asset");
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    // Fail must not return: the lines after it use the type, and later the asset, without another
    // null check.
    if (type == nullptr)
        reader.Fail("/asset", "unknown data asset type \"" + typeName + "\"");
    if (type->kind() != TypeKind::ASSET)
        reader.Fail("/asset", "\"" + typeName + "\" is not a data asset type");
    std::shared_ptr<ScriptableObject> asset = type->CreateAsset();
    if (asset == nullptr)
        reader.Fail("/asset", "\"" + typeName + "\" is abstract and cannot be created");
    const size_t slash = path.rfind('/');
    // The name is the last part of the path: "items/sword" gives "sword", and a path without '/'
    // is used whole.
    asset->SetName(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    // Fields are optional; without them the asset keeps the values it was created with.
    if (document.contains("fields"))
        reader.ReadFields(*type, type->Cast(asset.get()), document.at("fields"), "/fields");
    // Called after the fields are read, so it sees the loaded values, and before caching, so an
    // exception here leaves no entry behind.
    asset->OnEnable();
    Resource resource;
    resource.asset = std::move(asset);
    return resource;
}

GameObject* ContentDatabase::LoadPrefab(std::string_view path)
{
    const Resource* resource = LoadResource(path);
    return resource != nullptr ? resource->prefab : nullptr;
}

std::shared_ptr<ScriptableObject> ContentDatabase::LoadAsset(std::string_view path)
{
    const Resource* resource = LoadResource(path);
    // The caller shares ownership with the cache, so an asset still in use outlives the database.
    // A prefab pointer does not have that protection.
    return resource != nullptr ? resource->asset : nullptr;
}

} // namespace engine
