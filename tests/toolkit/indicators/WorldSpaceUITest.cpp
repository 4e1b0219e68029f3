/*
 * Checks two ways of tying objects to the camera's view: a billboard that turns to the camera and
 * keeps a constant size on screen, and a canvas element that sits over a point in the world. Each
 * test builds its own world and, where sizes matter, a 1280 x 720 screen before it. Results that
 * depend on a per-frame update are read only after a step.
 */
#include "toolkit/indicators/Billboard.h"
#include "toolkit/indicators/UIFollowWorldSpaceObject.h"

#include "support/ScreenSize.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::GameObject;
using engine::Vector3;
using VQGameplay::Billboard;

TEST(Billboard, HandleSizeIsTwentyWithoutACamera)
{
    engine::World world;
    // With no camera to measure by, the size falls back to a fixed 20.
    EXPECT_FLOAT_EQ(20.0f, Billboard::GetHandleSize({0, 0, 5}));
}

TEST(Billboard, HandleSizeSpansEightyPixels)
{
    ScreenSize screen(1280, 720);
    engine::World world;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    // At depth 10 the view is 2 x 10 x tan 30 = 11.547 units tall over 720
    // pixels: 80 pixels are 1.283 units.
    const float expected = 80.0f * 2.0f * 10.0f * std::tan(30.0f * 3.14159265f / 180.0f) / 720.0f;
    // The x and y of the point do not matter: the expected value rests on its depth of 10 alone.
    EXPECT_NEAR(expected, Billboard::GetHandleSize({3, 2, 10}), 1e-3f);
}

TEST(Billboard, FacesTheCameraAndHoldsItsScreenSize)
{
    ScreenSize screen(1280, 720);
    engine::World world;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    GameObject* go = GameObject::Create("Sign");
    go->transform()->SetPosition({0, 0, 10});
    auto* billboard = go->AddComponent<Billboard>();
    billboard->SetUseHandleSize(true, 2.0f);
    world.Step(1.0f / 60.0f);
    // From (0, 0, 10) the camera at the origin lies along -z.
    EXPECT_NEAR(-1.0f, go->transform()->forward().z, 1e-4f);
    EXPECT_NEAR(2.0f * Billboard::GetHandleSize({0, 0, 10}), go->transform()->localScale().x, 1e-4f);
    billboard->SetFlipForward(true);
    billboard->SetFaceToCameraPlane(true);
    // Off to the side the two modes differ: turning along the line to the camera would give a z of
    // 10 / sqrt(125) = 0.894, so only the plane mode reaches 1.
    go->transform()->SetPosition({5, 0, 10});
    world.Step(1.0f / 60.0f);
    // Parallel to the view plane, flipped: looking along the camera's forward.
    EXPECT_NEAR(1.0f, go->transform()->forward().z, 1e-4f);
}

TEST(UIFollowWorldSpaceObject, SitsOverItsTargetPlusTheOffset)
{
    ScreenSize screen(1280, 720);
    engine::World world;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({0, 0, 10});
    GameObject* label = GameObject::Create("Label", canvasObject->transform());
    // Target and offset are set while the label is inactive, so that it starts out fully
    // configured.
    label->SetActive(false);
    auto* follow = label->AddComponent<UIFollowWorldSpaceObject>();
    follow->SetTarget(target->transform());
    follow->SetOffset({0, 30});
    label->SetActive(true);
    world.Step(1.0f / 60.0f);
    EXPECT_NEAR(0.0f, label->transform()->localPosition().x, 1e-3f);
    EXPECT_NEAR(30.0f, label->transform()->localPosition().y, 1e-3f);
    // Half a view height up at depth 10: the top edge, 360 canvas units up.
    target->transform()->SetPosition({0, 10.0f * std::tan(30.0f * 3.14159265f / 180.0f), 10});
    world.Step(1.0f / 60.0f);
    // The offset is added to the projected point: 360 + 30 = 390.
    EXPECT_NEAR(390.0f, label->transform()->localPosition().y, 1e-1f);
    follow->SetFollow(false);
    target->transform()->SetPosition({0, 0, 10});
    world.Step(1.0f / 60.0f);
    // The target is back in the centre, which would give 30; staying at 390 shows that the label
    // no longer follows.
    EXPECT_NEAR(390.0f, label->transform()->localPosition().y, 1e-1f);
}
