/*
 * Checks the data a line renderer holds and derives: its points, their world positions, and the
 * width and colour along its length. Most tests create a line in the fixture's world, change it
 * through its setters and read the results back. The last one fills the same fields from a JSON
 * resource written to a temporary directory, so it also covers the names and value formats that
 * content uses.
 */
#include "engine/render/LineRenderer.h"

#include "engine/content/ContentDatabase.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::LineRenderer;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Compares each axis with a tolerance, for points that have been through a rotation. Points that
// are merely stored and read back are compared exactly instead.
void ExpectNear(const Vector3& expected, const Vector3& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y, actual.y, 1e-4f);
    EXPECT_NEAR(expected.z, actual.z, 1e-4f);
}

class LineRendererTest : public ::testing::Test
{
protected:
    // Creates the line on a new object in m_world, at the origin and without a parent.
    LineRenderer* Make() { return GameObject::Create("Path")->AddComponent<LineRenderer>(); }

    engine::World m_world;
};

TEST_F(LineRendererTest, PositionsAreSetOneByOneOrAllAtOnce)
{
    LineRenderer* line = Make();
    EXPECT_EQ(0, line->positionCount());

    line->SetPositionCount(3);
    ASSERT_EQ(3, line->positionCount());
    EXPECT_EQ(Vector3::zero(), line->GetPosition(2)); // new points start at zero
    line->SetPosition(1, {1, 2, 3});
    EXPECT_EQ(Vector3(1, 2, 3), line->GetPosition(1));

    line->SetPositions({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}});
    EXPECT_EQ(4, line->positionCount());
    std::vector<Vector3> out;
    // The vector is passed in empty, so GetPositions has to size it itself before out[3] can be
    // read.
    EXPECT_EQ(4, line->GetPositions(out));
    EXPECT_EQ(Vector3(0, 3, 0), out[3]);

    line->SetPositionCount(2); // drops the tail, keeps the rest
    EXPECT_EQ(2, line->positionCount());
    EXPECT_EQ(Vector3(0, 1, 0), line->GetPosition(1));
    // A negative count is treated as zero and empties the line.
    line->SetPositionCount(-1);
    EXPECT_EQ(0, line->positionCount());
}

TEST_F(LineRendererTest, OutOfRangeIndicesAreLoggedAndChangeNothing)
{
    LineRenderer* line = Make();
    line->SetPositions({{1, 1, 1}, {2, 2, 2}});
    // Has to exist before the loop, since it is the messages logged there that are counted
    // afterwards.
    engine::LogCapture log;
    // With two points the valid indices are 0 and 1. The values tried are one below the range, the
    // first one past its end and one far beyond. No stored point is zero, so a zero result cannot
    // be a real point.
    for (int index : {-1, 2, 50})
    {
        line->SetPosition(index, {9, 9, 9});
        EXPECT_EQ(Vector3::zero(), line->GetPosition(index));
    }
    EXPECT_EQ(3u, log.Count("LineRenderer.SetPosition: index"));
    EXPECT_EQ(3u, log.Count("LineRenderer.GetPosition: index"));
    EXPECT_TRUE(log.Contains("index 2 out of range (2 positions)"));
    EXPECT_EQ(Vector3(1, 1, 1), line->GetPosition(0));
    EXPECT_EQ(Vector3(2, 2, 2), line->GetPosition(1));
}

TEST_F(LineRendererTest, LocalSpacePointsMoveWithTheTransformAndWorldPointsDoNot)
{
    GameObject* mount = GameObject::Create("Mount");
    mount->transform()->SetPosition({10, 0, 0});
    mount->transform()->SetRotation(Quaternion::Euler(0, 90, 0)); // local +z is world +x
    LineRenderer* line = Make();
    // With false the line keeps its local pose instead of its world pose, so it takes on the
    // mount's position and rotation exactly.
    line->transform()->SetParent(mount->transform(), false);
    line->SetPositions({{0, 0, 0}, {0, 0, 5}});

    EXPECT_TRUE(line->useWorldSpace()); // the default
    ExpectNear({0, 0, 5}, line->GetWorldPosition(1));

    line->SetUseWorldSpace(false);
    ExpectNear({10, 0, 0}, line->GetWorldPosition(0));
    // The yaw turns (0, 0, 5) into (5, 0, 0), and the mount's x of 10 is added, which gives 15.
    ExpectNear({15, 0, 0}, line->GetWorldPosition(1));
    EXPECT_EQ(Vector3(0, 0, 5), line->GetPosition(1)); // stored as given

    mount->transform()->SetPosition({0, 3, 0});
    ExpectNear({5, 3, 0}, line->GetWorldPosition(1));
    // The bounds follow the transform too: the ends are now at (0, 3, 0) and (5, 3, 0), so the
    // centre is at x = 2.5.
    ExpectNear({2.5f, 3, 0}, line->bounds().center);
}

TEST_F(LineRendererTest, WidthAndColourBlendAlongTheLine)
{
    LineRenderer* line = Make();
    line->SetStartWidth(0.4f);
    line->SetEndWidth(0.0f);
    // The multiplier scales the blended width: 0.4 * 2 = 0.8 at the start and 0.2 * 2 = 0.4
    // halfway.
    line->SetWidthMultiplier(2.0f);
    EXPECT_FLOAT_EQ(0.8f, line->WidthAt(0.0f));
    EXPECT_FLOAT_EQ(0.4f, line->WidthAt(0.5f));
    EXPECT_FLOAT_EQ(0.8f, line->WidthAt(-3.0f)); // clamped

    line->SetWidthCurve(AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f)); // a curve wins over the ends
    // The curve runs from 1 to 3, so it gives 2 in the middle. The multiplier of 2 still applies,
    // hence 4.
    EXPECT_FLOAT_EQ(4.0f, line->WidthAt(0.5f));

    line->SetStartColor(Color::red());
    line->SetEndColor(Color::blue());
    EXPECT_EQ(Color(0.5f, 0.0f, 0.5f, 1.0f), line->ColorAt(0.5f));
    // Replaces both end colours at once, so the red and blue set before must not show at either
    // end.
    line->SetColor(Color::green());
    EXPECT_EQ(Color::green(), line->ColorAt(0.0f));
    EXPECT_EQ(Color::green(), line->ColorAt(1.0f));
}

TEST_F(LineRendererTest, TheEnabledFlagIsTheComponentSwitch)
{
    LineRenderer* line = Make();
    EXPECT_TRUE(line->enabled());
    EXPECT_TRUE(line->isActiveAndEnabled());
    line->SetEnabled(false);
    EXPECT_FALSE(line->isActiveAndEnabled());
    line->SetPositions({{1, 0, 0}}); // positions stay editable while hidden
    EXPECT_EQ(1, line->positionCount());
}

TEST_F(LineRendererTest, ContentSetsPointsSpaceWidthAndColour)
{
    TempDir dir;
    // An output stream creates the file but not its folder, so the folder has to be there first.
    std::filesystem::create_directories(dir.path() / "resources");
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the database is mounted. The two colours are written differently on purpose of
    // coverage: one as a hex string, one as an array with alpha.
    std::ofstream(dir.path() / "resources" / "Path.json") << R"({
      "objects": [{ "id": 1, "name": "Path", "components": [{ "type": "engine::LineRenderer", "id": 2,
        "enabled": false,
        "fields": { "m_positions": [[0, 0, 0], [0, 1, 4], [0, 0, 8]], "m_useWorldSpace": false, "m_loop": true,
                    "m_startWidth": 0.3, "m_endWidth": 0.1, "m_widthMultiplier": 1.5,
                    "m_startColor": "#FF0000", "m_endColor": [1, 1, 0, 0.5] } }] }]
    })";
    engine::ContentDatabase::Mount(m_world, dir.path().string());
    // The name is given without the folder or the extension, and the result is the component on
    // the loaded object.
    LineRenderer* line = engine::Resources::Load<LineRenderer>("Path");
    ASSERT_NE(nullptr, line);
    EXPECT_EQ(3, line->positionCount());
    EXPECT_EQ(Vector3(0, 1, 4), line->GetPosition(1));
    EXPECT_FALSE(line->useWorldSpace());
    EXPECT_TRUE(line->loop());
    EXPECT_FALSE(line->enabled());
    // The multiplier from the content applies to both ends: 0.3 * 1.5 = 0.45 and 0.1 * 1.5 = 0.15.
    EXPECT_FLOAT_EQ(0.3f * 1.5f, line->WidthAt(0.0f));
    EXPECT_FLOAT_EQ(0.1f * 1.5f, line->WidthAt(1.0f));
    EXPECT_EQ(Color::red(), line->startColor());
    EXPECT_FLOAT_EQ(0.5f, line->endColor().a);
}

} // namespace
