/*
 * Checks how far back a camera must stand to show a box, first as plain numbers and then by
 * projecting the corners of a box after the camera has moved. The distance is worked out once for
 * the height and once for the width, and the larger one wins, which is why portrait screens push
 * the camera back. The remaining tests cover bounds gathered from objects or boxes plus an origin,
 * and the screen shape that counts as a large device.
 */
#include "toolkit/cameras/CameraUtils.h"

#include "support/ScreenSize.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using engine::Bounds;
using engine::GameObject;
using engine::Vector3;
using VQGameplay::CameraUtils;

TEST(CameraUtils, FitDistancesForPortraitAndLandscape)
{
    // vertical = (2p + h) / 2 / tan(v / 2); horizontal = (2p + w) / 2 / (tan(v / 2) aspect).
    struct Case
    {
        // The field of view is the vertical one in degrees, and the padding is added on both sides
        // of the box.
        float fov, aspect, padding, width, height;
        double distance;
    };
    // In the first case the width gives 6 / (0.57735 · 1.7778) = 5.846 and the height 2 / 0.57735
    // = 3.464, so 5.846 is used.
    const Case cases[] = {
        // 10 x 2 box on a 16:9 screen: decided by the width term.
        {60, 16.0f / 9, 1, 10, 2, 5.845671475544962},
        // The same box held upright: the narrow width decides, much further back.
        {60, 9.0f / 16, 1, 10, 2, 18.475208614068023},
        // A tall box in portrait: the height decides.
        {60, 9.0f / 16, 0, 2, 10, 8.660254037844387},
        {40, 2340.0f / 1080, 0.5f, 4, 4, 6.868693548636556},
    };
    for (const Case& c : cases)
    {
        const Bounds bounds(Vector3::zero(), Vector3(c.width, c.height, 0));
        EXPECT_NEAR(c.distance, CameraUtils::FitDistance(c.fov, c.aspect, c.padding, bounds), 1e-4)
            << c.width << " x " << c.height << " at " << c.aspect;
    }
}

TEST(CameraUtils, AFittedBoxFillsTheViewWithoutCropping)
{
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}})
    {
        // Screen, world and camera are made anew in each pass, so both orientations are fitted
        // from scratch.
        ScreenSize screen(width, height);
        engine::World world;
        GameObject* go = GameObject::Create("Camera");
        // With a turned camera, backing off along the world's z axis instead of the camera's own
        // view direction would move the box off centre.
        go->transform()->SetEulerAngles({0, 30, 0});
        auto* camera = go->AddComponent<engine::Camera>();
        // A 10 x 2 box facing the camera, seen with no padding.
        const Vector3 centre(3, 1, 4);
        CameraUtils::MoveToPositionToRenderBounds(camera, 0, Bounds(centre, Vector3(10, 2, 0)));
        // Each extreme starts at the opposite edge of the 0 to 1 viewport, so the corners have to
        // pull it outwards.
        float minX = 1, maxX = 0, minY = 1, maxY = 0;
        for (const float sx : {-5.0f, 5.0f})
        {
            for (const float sy : {-1.0f, 1.0f})
            {
                const Vector3 corner = centre + go->transform()->right() * sx + go->transform()->up() * sy;
                const Vector3 v = camera->WorldToViewportPoint(corner);
                minX = std::min(minX, v.x);
                maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y);
                maxY = std::max(maxY, v.y);
            }
        }
        // Both orientations: the width touches the edges, nothing lies outside.
        EXPECT_NEAR(0.0f, minX, 1e-3f) << width << " x " << height;
        EXPECT_NEAR(1.0f, maxX, 1e-3f) << width << " x " << height;
        // The height only has to fit, since the width decides the distance on both screens.
        EXPECT_GE(minY, -1e-4f);
        EXPECT_LE(maxY, 1.0f + 1e-4f);
    }
}

TEST(CameraUtils, PositionCameraGrowsTheBoundsFromTheOrigin)
{
    ScreenSize screen(1280, 720);
    engine::World world;
    auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    GameObject* a = GameObject::Create("A");
    a->transform()->SetPosition({4, 0, 0});
    CameraUtils::PositionCamera(camera, {a}, Vector3(-4, 0, 0), 1);
    // Centre (0, 0, 0), 8 wide: 10 / 2 / (tan 30 x 16/9) back along z.
    EXPECT_NEAR(0.0f, camera->transform()->position().x, 1e-4f);
    EXPECT_NEAR(-4.871392896f, camera->transform()->position().z, 1e-3f);
    // The origin equals the centre of the box and does not enlarge it. The half height of 1 over
    // tan 30 gives 1.732, measured from the centre and not from the near face, so the camera ends
    // at z = 8.268.
    CameraUtils::PositionCamera(camera, {Bounds({0, 0, 10}, {2, 2, 2})}, Vector3(0, 0, 10), 0);
    EXPECT_NEAR(10.0f - 1.0f / 0.57735027f, camera->transform()->position().z, 1e-3f);
}

TEST(CameraUtils, PlayingOnLargeDevice)
{
    {
        // The inner block ends this screen size before the next one is set. Both screens are 1080
        // wide, so only the height tells them apart.
        ScreenSize tall(1080, 2340);
        EXPECT_TRUE(CameraUtils::PlayingOnLargeDevice());
    }
    ScreenSize standard(1080, 1920);
    EXPECT_FALSE(CameraUtils::PlayingOnLargeDevice());
}
