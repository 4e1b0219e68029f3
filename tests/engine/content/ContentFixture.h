/*
 * Gives content tests a world with one fixture folder mounted, plus helpers that load a scene to
 * completion and pick a root object from it. The constructor empties the shared call log before
 * mounting, so a test sees only its own lifecycle calls.
 */
#pragma once

#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentTestTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>

namespace contenttest {

// Has no trailing slash; callers add one before a file name.
inline std::string FixtureDir(const std::string& name)
{
    return std::string(GRONDAL_FIXTURES_DIR) + "/content/" + name;
}

// A headless world whose content is one fixture folder.
class ContentTest : public ::testing::Test
{
protected:
    explicit ContentTest(const std::string& fixture = "good")
    {
        Calls().clear();
        m_content = &engine::ContentDatabase::Mount(m_world, FixtureDir(fixture));
    }

    engine::SceneManager& scenes() { return m_world.sceneManager(); }

    // Loads additively and completes the load now; the scene it made.
    engine::Scene* Load(const std::string& name)
    {
        // LoadScene only queues the work. The scene can be looked up after the flush, which is
        // also where broken content throws.
        scenes().LoadScene(name, engine::LoadSceneMode::ADDITIVE);
        scenes().FlushPending();
        return scenes().GetSceneByName(name);
    }

    // Looks at root objects only and returns the first match, or null; scene must not be null.
    static engine::GameObject* Root(engine::Scene* scene, const std::string& name)
    {
        for (engine::GameObject* root : scene->GetRootGameObjects())
        {
            if (root->name() == name)
                return root;
        }
        return nullptr;
    }

    static constexpr float DT = 1.0f / 60.0f;

    engine::World m_world;
    engine::ContentDatabase* m_content = nullptr;
};

} // namespace contenttest
