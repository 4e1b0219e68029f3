/*
 * Forwards load requests to the content database of the current world, after one shared check that
 * there is such a database and that the path is acceptable.
 */
#include "engine/content/Resources.h"

#include "engine/content/ContentDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Looks the database up anew on each call, so a change of world takes effect at once. Null means
// the reason has been logged, and the callers just pass null on.
ContentDatabase* Database(std::string_view path)
{
    World* world = World::TryCurrent();
    ContentDatabase* database = world != nullptr ? world->content() : nullptr;
    if (database == nullptr)
    {
        Log::Error("Resources.Load(\"" + std::string(path) + "\"): this world has no content database");
        return nullptr;
    }
    if (!ContentDatabase::IsResourcePath(path))
    {
        Log::Warning("Resources.Load(\"" + std::string(path) +
                     "\"): not a resource path (relative, '/' separated, no \"..\")");
        return nullptr;
    }
    return database;
}

} // namespace

GameObject* Resources::LoadPrefab(std::string_view path)
{
    ContentDatabase* database = Database(path);
    return database != nullptr ? database->LoadPrefab(path) : nullptr;
}

std::shared_ptr<ScriptableObject> Resources::LoadAsset(std::string_view path)
{
    ContentDatabase* database = Database(path);
    return database != nullptr ? database->LoadAsset(path) : nullptr;
}

} // namespace engine
