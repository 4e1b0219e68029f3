/*
 * Loads a scene, a material, meshes and prefabs from the test fixtures folder and checks what
 * arrives in the components. Each test starts with the content mounted and the Render scene
 * loaded, then finds objects by name or loads further assets by path. The expected numbers repeat
 * values kept in the fixture files, so the two have to be changed together. Two tests cover bad
 * data: an unknown name raises an error, while bad mesh indices cost only the submesh that holds
 * them.
 */
#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTestHelpers.h"

#include <gtest/gtest.h>

using engine::Camera;
using engine::GameObject;
using engine::Material;
using engine::MeshFilter;
using engine::MeshRenderer;
using engine::Near;

namespace {

class RenderContent : public ::testing::Test
{
protected:
    // The content has to be mounted before the scene is asked for by name. FlushPending completes
    // the load here, so the tests can find the objects without stepping a frame.
    RenderContent()
    {
        engine::ContentDatabase::Mount(m_render.world,
                                       std::string(GRONDAL_SOURCE_DIR) + "/tests/engine/render/fixtures");
        m_render.world.sceneManager().LoadScene("Render");
        m_render.world.sceneManager().FlushPending();
    }

    rendertest::RenderWorld m_render;
};

TEST_F(RenderContent, CamerasLightsAndMeshesLoadWithTheirFields)
{
    Camera* camera = Camera::main();
    ASSERT_NE(nullptr, camera);
    EXPECT_EQ("Main Camera", camera->gameObject()->name());
    EXPECT_FLOAT_EQ(45.0f, camera->fieldOfView());
    EXPECT_FLOAT_EQ(0.5f, camera->nearClipPlane());
    EXPECT_FLOAT_EQ(250.0f, camera->farClipPlane());
    EXPECT_FLOAT_EQ(-1.0f, camera->depth());
    // Every bit is set except bit 8, so the camera leaves out that single layer.
    EXPECT_EQ(~(1u << 8), camera->cullingMask());
    EXPECT_EQ(Camera::ClearFlags::DEPTH_ONLY, camera->clearFlags());

    auto* light = GameObject::Find("Sun")->GetComponent<engine::Light>();
    ASSERT_NE(nullptr, light);
    EXPECT_FLOAT_EQ(1.2f, light->intensity());
    EXPECT_TRUE(light->shadows());

    auto* a = GameObject::Find("Crate A")->GetComponent<MeshRenderer>();
    auto* b = GameObject::Find("Crate B")->GetComponent<MeshRenderer>();
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_FALSE(a->castShadows());
    EXPECT_TRUE(b->castShadows());
    EXPECT_TRUE(Near({1, 1, 1}, a->bounds().size()));

    // The mesh asset wins over the primitive; its bounds come with it.
    const auto& ramp = b->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(nullptr, ramp);
    EXPECT_EQ("Ramp", ramp->name());
    // Six indices make two triangles.
    EXPECT_EQ(6u, ramp->GetTriangles(0).size());
    EXPECT_TRUE(Near({2.5f, 0.5f, 0.5f}, b->bounds().center));
}

TEST_F(RenderContent, RenderersShareTheMaterialAssetUntilOneTakesItsOwn)
{
    const auto crate = engine::Resources::Load<Material>("Materials/Crate");
    ASSERT_NE(nullptr, crate);
    EXPECT_EQ("Crate", crate->name());
    EXPECT_NEAR(0.8f, crate->color().r, 1e-6f);
    EXPECT_NEAR(0.3f, crate->emissionColor().b, 1e-6f);
    EXPECT_FLOAT_EQ(-1.0f, crate->GetFloat("_ZBias"));
    EXPECT_EQ(2450, crate->renderQueue());

    auto* a = GameObject::Find("Crate A")->GetComponent<MeshRenderer>();
    auto* b = GameObject::Find("Crate B")->GetComponent<MeshRenderer>();
    // Both renderers point to the very asset that Load returned, not to equal copies of it.
    EXPECT_EQ(crate, a->sharedMaterial());
    EXPECT_EQ(crate, b->sharedMaterial());
    // material() gives this renderer its own copy before the colour is changed, and
    // sharedMaterial() returns that copy from then on. Changing the shared asset instead would
    // turn the other crate green as well.
    a->material()->SetColor("_Color", engine::Color::green());
    EXPECT_EQ(engine::Color::green(), a->sharedMaterial()->color());
    EXPECT_NEAR(0.8f, b->sharedMaterial()->color().r, 1e-6f);
}

TEST_F(RenderContent, AnUnknownPrimitiveNameIsAContentErrorNamingTheField)
{
    try
    {
        // The scene has already loaded by now, so the error can only come from this prefab.
        engine::Resources::Load<GameObject>("Prefabs/BadPrimitive");
        FAIL() << "no ContentError";
    } catch (const engine::ContentError& error)
    {
        EXPECT_NE(std::string::npos, std::string(error.what()).find("m_primitive")) << error.what();
    }
}

TEST_F(RenderContent, AMeshAssetDropsASubmeshWhoseIndicesNameNoVertex)
{
    engine::LogCapture log;
    const auto mesh = engine::Resources::Load<engine::Mesh>("Meshes/BadIndex");
    ASSERT_NE(nullptr, mesh);
    // Submesh 0 keeps its triangle: one bad submesh neither fails the load nor spoils the others,
    // and the log entry is the only notice.
    EXPECT_EQ(3u, mesh->GetTriangles(0).size());
    EXPECT_TRUE(mesh->GetTriangles(1).empty());
    EXPECT_TRUE(log.Contains("Mesh BadIndex: submesh 1 dropped: index 5 names no vertex"));
}

} // namespace
