#include "toolkit/controls/CanvasPositioningExtensions.h"

#include "ControlsTestHelpers.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using VQGameplay::CanvasPositioningExtensions;

namespace {

struct ScreenCase
{
    int width;
    int height;
    Vector3 screenPoint;
    // The point relative to the canvas centre, in canvas units.
    Vector3 expected;
};

// A canvas authored at 1280 x 720, matching the width: its rectangle is 1280
// units wide on every screen, and as tall as the screen's aspect gives.
class CanvasPositioningTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameObject* go = GameObject::Create("Canvas");
        m_canvas = go->AddComponent<engine::Canvas>();
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::SCALE_WITH_SCREEN_SIZE);
        scaler->SetReferenceResolution({1280.0f, 720.0f});
        GameObject* marker = GameObject::Create("Marker", m_canvas->transform());
        m_marker = marker->AddComponent<engine::RectTransform>();
        m_marker->SetSizeDelta({10, 10});
    }

    engine::World m_world;
    engine::Canvas* m_canvas = nullptr;
    engine::RectTransform* m_marker = nullptr;
};

} // namespace

TEST_F(CanvasPositioningTest, ScreenPointsBecomeCentreRelativeCanvasPositionsAtAnyScreenSize)
{
    const ScreenCase cases[] = {
        // The reference screen: canvas units are pixels.
        {1280, 720, {960, 540, 0}, {320, 180, 0}},
        {1280, 720, {0, 0, 0}, {-640, -360, 0}},
        // 1.5 pixels per unit: the bottom-right corner is (640, -360).
        {1920, 1080, {1920, 0, 0}, {640, -360, 0}},
        {1920, 1080, {480, 810, 0}, {-320, 180, 0}},
        // Half the reference: 2 units per pixel.
        {640, 360, {320, 180, 0}, {0, 0, 0}},
        {640, 360, {640, 90, 0}, {640, -180, 0}},
        // Ultra-wide, 2 pixels per unit: the canvas is 1280 x 540.
        {2560, 1080, {2560, 1080, 0}, {640, 270, 0}},
        // Portrait, 0.84375 pixels per unit: the canvas is 1280 x 2275.55...
        {1080, 1920, {540, 1920, 0}, {0, 1920.0f / 1080.0f * 1280.0f * 0.5f, 0}},
    };
    for (const ScreenCase& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " at " << c.screenPoint.x << ", " << c.screenPoint.y);
        controlstest::ScreenSize screen(c.width, c.height);
        const Vector3 local = CanvasPositioningExtensions::ScreenToCanvasPosition(m_canvas, c.screenPoint);
        EXPECT_NEAR(c.expected.x, local.x, 1e-3f);
        EXPECT_NEAR(c.expected.y, local.y, 1e-3f);
        EXPECT_EQ(0.0f, local.z);

        // A centred child placed there sits over the screen point.
        m_marker->transform()->SetLocalPosition(local);
        const engine::Rect r = m_marker->screenRect();
        EXPECT_NEAR(c.screenPoint.x, r.x + r.width * 0.5f, 1e-2f);
        EXPECT_NEAR(c.screenPoint.y, r.y + r.height * 0.5f, 1e-2f);
    }
}

TEST_F(CanvasPositioningTest, ViewportPositionsSpanTheCanvasRectangle)
{
    controlstest::ScreenSize screen(1920, 1080);
    EXPECT_EQ(Vector3::zero(),
              CanvasPositioningExtensions::ViewportToCanvasPosition(m_canvas, {0.5f, 0.5f, 0}));
    EXPECT_EQ(Vector3(640, 360, 0),
              CanvasPositioningExtensions::ViewportToCanvasPosition(m_canvas, {1, 1, 0}));
    // The depth is dropped.
    EXPECT_EQ(Vector3(-320, -360, 0),
              CanvasPositioningExtensions::ViewportToCanvasPosition(m_canvas, {0.25f, 0, 7}));
}

TEST_F(CanvasPositioningTest, WithoutACanvasEveryPointIsTheOrigin)
{
    EXPECT_EQ(Vector3::zero(), CanvasPositioningExtensions::ScreenToCanvasPosition(nullptr, {100, 200, 0}));
}

namespace {

// A camera 10 units behind the origin, looking along +z.
engine::Camera* MakeCamera(const char* name, const char* tag, Vector3 position)
{
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    go->transform()->SetPosition(position);
    return go->AddComponent<engine::Camera>();
}

} // namespace

TEST_F(CanvasPositioningTest, WorldPointsGoThroughTheGivenOrTheMainCamera)
{
    controlstest::ScreenSize screen(1280, 720);
    EXPECT_EQ(Vector3::zero(), CanvasPositioningExtensions::WorldToCanvasPosition(m_canvas, {1, 2, 3}));

    engine::Camera* main = MakeCamera("Main", "MainCamera", {0, 0, -10});
    // 10 units ahead, the 60-degree view is 2 x 10 tan 30 = 11.547 units tall,
    // so a point 5.7735 up sits on its top edge: half the canvas height.
    const Vector3 top(0, 10.0f * std::tan(30.0f * engine::Mathf::Deg2Rad), 0);
    Vector3 local = CanvasPositioningExtensions::WorldToCanvasPosition(m_canvas, top);
    EXPECT_NEAR(0.0f, local.x, 1e-3f);
    EXPECT_NEAR(360.0f, local.y, 1e-2f);

    // Another camera, as far to the right: the point is left of its centre by
    // a quarter of the view's width (11.547 x 16 / 9 = 20.53 units wide).
    engine::Camera* side = MakeCamera("Side", "Untagged", {5.13f, 0, -10});
    local = CanvasPositioningExtensions::WorldToCanvasPosition(m_canvas, Vector3::zero(), side);
    EXPECT_NEAR(-1280.0f * 5.13f / (2 * top.y * 16.0f / 9.0f), local.x, 1e-2f);
    EXPECT_EQ(main, engine::Camera::main());
}

TEST_F(CanvasPositioningTest, RandomVisiblePointsLieInTheMainCamerasViewAtTheGivenDepth)
{
    controlstest::ScreenSize screen(1280, 720);
    EXPECT_EQ(Vector3(0, 0, 4), CanvasPositioningExtensions::GetRandomVisableWorldPoint(4));

    // Orthographic, 5 units half height: the view spans x in [-8.89, 8.89],
    // y in [-5, 5] around the camera.
    engine::Camera* camera = MakeCamera("Main", "MainCamera", {1, 2, -10});
    camera->SetOrthographic(true);
    engine::Random::InitState(7);
    float minX = 100, maxX = -100;
    for (int i = 0; i < 200; ++i)
    {
        const Vector3 p = CanvasPositioningExtensions::GetRandomVisableWorldPoint(4);
        EXPECT_EQ(4.0f, p.z);
        EXPECT_GE(p.x, 1 - 8.9f);
        EXPECT_LE(p.x, 1 + 8.9f);
        EXPECT_GE(p.y, 2 - 5.01f);
        EXPECT_LE(p.y, 2 + 5.01f);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    // Spread over the view, not one point.
    EXPECT_LT(minX, 1 - 6.0f);
    EXPECT_GT(maxX, 1 + 6.0f);
}
