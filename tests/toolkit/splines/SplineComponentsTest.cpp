/*
 * Runs the spline drawer and the spline placer in a small engine world and checks what they leave
 * behind: line positions in one case, child copies in the other. Both components do their work
 * when they come alive, so the cases that need settings add the component to an inactive object,
 * call the setters and then activate it. The cases with a missing reference read the captured log
 * instead.
 */
#include "toolkit/splines/Spline.h"
#include "toolkit/splines/SplineDrawer.h"
#include "toolkit/splines/SplinePlacer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector3;
using VQGameplay::Spline;

namespace {

// A straight spline from (0, 0, 0) to (3, 0, 0).
Spline* MakeLine()
{
    // The four control points are evenly spaced, so the Bezier reduces to x = 3t and expected
    // positions can be read off directly: t = 0.5 gives 1.5.
    auto* spline = GameObject::Create("Line")->AddComponent<Spline>();
    spline->SetPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    return spline;
}

} // namespace

TEST(SplineDrawer, DrawsAccuracyPlusOneSamples)
{
    engine::World world;
    Spline* spline = MakeLine();
    struct Case
    {
        float accuracy;
        int samples;
    };
    // One sample more than the accuracy: 4 gives 5 and 0 gives the start alone. A negative
    // accuracy gives no samples, and a huge one is capped at 10001 positions.
    for (const Case c : {Case{100, 101}, Case{4, 5}, Case{0, 1}, Case{-3, 0}, Case{1e9f, 10001}})
    {
        GameObject* go = GameObject::Create("Drawer");
        go->SetActive(false);
        auto* drawer = go->AddComponent<VQGameplay::SplineDrawer>();
        drawer->SetSpline(spline);
        drawer->SetAccuracy(c.accuracy);
        go->SetActive(true);
        ASSERT_NE(nullptr, drawer->LineRender());
        EXPECT_EQ("LineRender", drawer->LineRender()->gameObject()->name());
        ASSERT_EQ(c.samples, drawer->LineRender()->positionCount()) << c.accuracy;
        if (c.samples == 5)
        {
            // Five samples lie at t = 0, 0.25, 0.5, 0.75 and 1, so index 2 is the middle of the
            // line.
            EXPECT_NEAR(1.5f, drawer->LineRender()->GetPosition(2).x, 1e-5f);
        }
    }
}

TEST(SplineDrawer, RedrawsEachPhysicsStepInRealtimeMode)
{
    engine::World world;
    Spline* spline = MakeLine();
    GameObject* go = GameObject::Create("Drawer");
    go->SetActive(false);
    auto* drawer = go->AddComponent<VQGameplay::SplineDrawer>();
    drawer->SetSpline(spline);
    drawer->SetAccuracy(2);
    drawer->SetUpdateInRealtime(true);
    go->SetActive(true);
    // Moved after the first drawing, so a y of 1 can come only from a redraw during the step.
    spline->transform()->SetPosition({0, 1, 0});
    world.Step(0.1f);
    EXPECT_NEAR(1.0f, drawer->LineRender()->GetPosition(2).y, 1e-5f);
}

TEST(SplineDrawer, WithoutASplineLogsAndDrawsNothing)
{
    engine::World world;
    engine::LogCapture log;
    // The object is active, so the component runs inside AddComponent, before a spline could be
    // set.
    auto* drawer = GameObject::Create("Drawer")->AddComponent<VQGameplay::SplineDrawer>();
    EXPECT_TRUE(log.Contains("Spline is null"));
    EXPECT_EQ(nullptr, drawer->LineRender());
}

TEST(SplinePlacer, PlacesDensityCopiesBeforeTheEndFacingAlongTheSpline)
{
    engine::World world;
    GameObject* original = GameObject::Create("Post");
    Spline* spline = MakeLine();
    GameObject* go = GameObject::Create("Placer");
    go->SetActive(false);
    auto* placer = go->AddComponent<VQGameplay::SplinePlacer>();
    placer->SetSpline(spline);
    placer->SetObjectToSpawn(original);
    placer->SetFaceDirection(true);
    go->SetActive(true);
    // t = 0, 1/3, 2/3 on a line from 0 to 3.
    ASSERT_EQ(3, go->transform()->childCount());
    for (int i = 0; i < 3; ++i)
    {
        engine::Transform* copy = go->transform()->GetChild(i);
        EXPECT_EQ("Post(Clone)", copy->gameObject()->name());
        // Copy i sits at t = i / 3, and x = 3t makes that x = i.
        EXPECT_NEAR(static_cast<float>(i), copy->position().x, 1e-4f);
        EXPECT_NEAR(1.0f, copy->forward().x, 1e-4f);
    }
}

TEST(SplinePlacer, MissingReferencesAreLogged)
{
    engine::World world;
    engine::LogCapture log;
    GameObject::Create("NoSpline")->AddComponent<VQGameplay::SplinePlacer>();
    EXPECT_TRUE(log.Contains("Spline is null"));
    GameObject* go = GameObject::Create("NoObject");
    go->SetActive(false);
    // With a spline in place the check gets past the first message and reaches the missing object.
    go->AddComponent<VQGameplay::SplinePlacer>()->SetSpline(MakeLine());
    go->SetActive(true);
    EXPECT_TRUE(log.Contains("Object to spawn on spline is null"));
    EXPECT_EQ(0, go->transform()->childCount());
}
