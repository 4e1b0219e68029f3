/*
 * Checks how a scene root turns its stored start and end offsets into the points other code reads,
 * in both the rotated and the editor form. A last test loads a root in a world without a
 * SceneHandler.
 */
#include "template/scenes/SceneRoot.h"

#include "SceneTestWorld.h"
#include "template/scenes/SceneHandler.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector3;
using scenes_test::ExpectNear;
using scenes_test::SceneLayout;
using VQGameplay::SceneRoot;

namespace {

// A root at (1, 2, 3) turned a quarter about y: +z turns to +x, +x to -z.
class SceneRootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameObject* object = GameObject::Create("Root");
        object->transform()->SetPosition({1, 2, 3});
        object->transform()->SetEulerAngles({0, 90, 0});
        m_root = object->AddComponent<SceneRoot>();
        m_root->SetStartPoint({2, 0, 0});
        m_root->SetEndPoint({0, 0, 10});
    }

    // Built with the fixture, so a world exists before SetUp creates the root object.
    engine::World m_world;
    SceneRoot* m_root = nullptr;
};

TEST_F(SceneRootTest, DerivedPointsAreTheStoredOffsetsTurnedByTheRootsRotation)
{
    // The results are offsets, not world points: (0, 0, 10) turns to (10, 0, 0), and the root's
    // position (1, 2, 3) is not added.
    ExpectNear(m_root->EndPoint(), {10, 0, 0});
    ExpectNear(m_root->StartPoint(), {0, 0, -2});
    // The forward defaults to +z, so the content continues along the root's facing.
    ExpectNear(m_root->EndPointForward(), {1, 0, 0});
    m_root->SetEndPointForward({1, 0, 0});
    ExpectNear(m_root->EndPointForward(), {0, 0, -1});
}

TEST_F(SceneRootTest, EditorHandlesAreTheRootPositionPlusTheUnrotatedOffset)
{
    ExpectNear(m_root->EndPointEditor(), {1, 2, 13});
    ExpectNear(m_root->StartPointEditor(), {3, 2, 3});

    // The editor setters take the root position off again: (1, 2, 23) stores (0, 0, 20), which
    // EndPoint turns to (20, 0, 0). The start stores (0, 3, 0), which a turn about y leaves alone.
    m_root->SetEndPointEditor({1, 2, 23});
    m_root->SetStartPointEditor({1, 5, 3});
    ExpectNear(m_root->EndPointEditor(), {1, 2, 23});
    ExpectNear(m_root->EndPoint(), {20, 0, 0});
    ExpectNear(m_root->StartPoint(), {0, 3, 0});

    m_root->SetEndPointForwardEditor({0, 1, 0});
    ExpectNear(m_root->EndPointForwardEditor(), {0, 1, 0});
}

TEST(SceneRootWithoutHandler, StaysWhereTheScenePutItAndRegistersNowhere)
{
    scenes_test::SceneTestWorld scenes;
    SceneLayout layout;
    layout.end = {0, 0, 10};
    // Away from the origin, so a root that had been moved to a layout start at zero would be
    // noticed.
    layout.authoredPosition = {4, 0, 7};
    scenes.Define("A", layout);

    scenes.scenes().LoadScene("A", engine::LoadSceneMode::ADDITIVE);
    scenes.Step();

    ExpectNear(scenes.RootPosition("A"), {4, 0, 7});
    EXPECT_FALSE(VQGameplay::SceneHandler::Exist());
}

} // namespace
