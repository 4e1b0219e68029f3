/*
 * Checks the camera's conversions between world, viewport and screen space, its matrices and the
 * choice of the main camera. Many tests run over a shared table of poses, perspective and
 * orthographic, and compare a conversion with its inverse or with a value worked out by hand.
 * Screen points are in pixels of a 1600 x 900 screen with y upwards, viewport points run from 0 to
 * 1, and z in both is the distance along the view axis. The CameraMain tests build their own
 * worlds, because there the set of cameras is what varies.
 */
#include "engine/render/Camera.h"

#include "engine/math/Mathf.h"
#include "engine/render/RenderTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Camera;
using engine::GameObject;
using engine::Matrix4x4;
using engine::Near;
using engine::NearMatrix;
using engine::Quaternion;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using rendertest::Near2;
using rendertest::RenderWorld;

namespace {

// One camera placement for the table-driven tests. The angles are in degrees, and the name serves
// both as the object's name and as the trace shown on failure.
struct Pose
{
    const char* name;
    Vector3 position;
    Vector3 euler;
    bool orthographic;
};

// Some tests take POSES[0] as the unrotated perspective camera at the origin and POSES[1] as a
// moved and turned perspective one, so these two entries must keep their places. New poses belong
// at the end.
const Pose POSES[] = {
    {"identity", {0, 0, 0}, {0, 0, 0}, false},        {"moved and turned", {3, 7, -12}, {20, 135, 0}, false},
    {"rolled", {-4, 1, 2}, {-35, 290, 15}, false},    {"looking down", {0, 20, 0}, {90, 0, 0}, false},
    {"orthographic", {2, 5, -8}, {30, 45, 10}, true},
};

class CameraTest : public ::testing::Test
{
protected:
    // Creates a further camera on each call and removes none, so loops over the poses deactivate
    // the previous one themselves.
    Camera* Make(const Pose& pose)
    {
        Camera* camera = m_render.MakeCamera(pose.name, pose.position, pose.euler);
        camera->SetOrthographic(pose.orthographic);
        return camera;
    }

    RenderWorld m_render;
};

TEST_F(CameraTest, APointOnTheViewAxisIsAtTheCentreOfTheScreenAtItsDistance)
{
    for (const Pose& pose : POSES)
    {
        SCOPED_TRACE(pose.name);
        Camera* camera = Make(pose);
        // Ten units along the camera's own forward direction, so whatever the pose, the point must
        // land on pixel (800, 450), viewport (0.5, 0.5), with a depth of 10.
        const Vector3 point = pose.position + camera->transform()->forward() * 10.0f;
        const Vector3 screen = camera->WorldToScreenPoint(point);
        EXPECT_TRUE(Near2({800, 450}, screen, 1e-3f));
        EXPECT_NEAR(10.0f, screen.z, 1e-4f);
        EXPECT_TRUE(Near({0.5f, 0.5f, 10.0f}, camera->WorldToViewportPoint(point), 1e-5f));
        // Switched off before the next pose is made, so that at most one camera of the loop is
        // live at a time.
        camera->gameObject()->SetActive(false);
    }
}

TEST_F(CameraTest, PointsAlongARayThroughAScreenPointProjectBackOntoIt)
{
    // The centre, two opposite corners, a fractional position, a pixel near an edge and one off
    // both axes, so that a flipped axis or a rounding to whole pixels would show.
    const Vector2 pixels[] = {{800, 450}, {0, 0}, {1600, 900}, {123.5f, 801.25f}, {1599, 1}, {400, 675}};
    for (const Pose& pose : POSES)
    {
        SCOPED_TRACE(pose.name);
        Camera* camera = Make(pose);
        for (const Vector2& pixel : pixels)
        {
            SCOPED_TRACE(::testing::PrintToString(pixel));
            // The direction must have unit length, because GetPoint below is given distances in
            // world units. Distance 0 tests the ray's origin itself.
            const Ray ray = camera->ScreenPointToRay(pixel);
            EXPECT_NEAR(1.0f, ray.direction.magnitude(), 1e-5f);
            // The ray starts on the near plane and leads away from the camera.
            EXPECT_NEAR(camera->nearClipPlane(), camera->WorldToScreenPoint(ray.origin).z, 1e-4f);
            EXPECT_GT(Vector3::Dot(ray.direction, camera->transform()->forward()), 0.0f);
            // A fiftieth of a pixel: what floats give for a near plane 0.3
            // from a camera 20 units out, or 400 units down an orthographic ray.
            for (const float distance : {0.0f, 1.0f, 25.0f, 400.0f})
                EXPECT_TRUE(Near2(pixel, camera->WorldToScreenPoint(ray.GetPoint(distance)), 2e-2f))
                    << "at distance " << distance;
            // Orthographic rays are parallel, so each has the camera's forward direction whatever
            // the pixel. Perspective rays spread out from one point, so the direction must equal
            // the one from the camera's position to the ray's origin on the near plane.
            if (pose.orthographic)
                EXPECT_TRUE(Near(camera->transform()->forward(), ray.direction, 1e-5f));
            else // A perspective ray comes from the camera's position.
                EXPECT_TRUE(Near(ray.direction, (ray.origin - pose.position).normalized(), 1e-5f));
        }
        camera->gameObject()->SetActive(false);
    }
}

TEST_F(CameraTest, ScreenToWorldPointUndoesWorldToScreenPoint)
{
    // Offsets as x, y and depth in camera space. The depths run from 3 to 30, as a point at or
    // behind the camera could not be compared this way.
    const Vector3 points[] = {{0, 0, 5}, {1.5f, -2, 30}, {-8, 4, 3}, {20, 20, 20}};
    for (const Pose& pose : POSES)
    {
        SCOPED_TRACE(pose.name);
        Camera* camera = Make(pose);
        for (const Vector3& offset : points)
        {
            // Offsets in camera space keep every point in front of the camera.
            const Vector3 world = camera->transform()->TransformPoint(offset);
            // The round trip works because the projected point keeps its depth in z. A pixel alone
            // stands for a whole ray, and the depth picks the one point on it.
            EXPECT_TRUE(Near(world, camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), 1e-3f));
            EXPECT_TRUE(
                Near(world, camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), 1e-3f));
        }
        camera->gameObject()->SetActive(false);
    }
}

TEST_F(CameraTest, DepthZeroIsTheCameraPosition)
{
    // A perspective camera is needed here: its view narrows to a single point at depth 0, so the x
    // and y passed in make no difference. An orthographic view has the same width at each depth
    // and would not give this result.
    Camera* camera = Make(POSES[1]);
    EXPECT_TRUE(Near(POSES[1].position, camera->ViewportToWorldPoint({0.2f, 0.9f, 0.0f}), 1e-5f));
    EXPECT_TRUE(Near(POSES[1].position, camera->ScreenToWorldPoint({10, 700, 0}), 1e-5f));
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndTheAspectFollowsTheScreen)
{
    Camera* camera = Make(POSES[0]);
    camera->SetFieldOfView(60.0f);
    // Half of the 60 degree angle is 30, and tan(30°) * 10 is about 5.77. That is the height of
    // the view's top edge above the axis at depth 10, so it must map to viewport y = 1.
    const float halfHeight = std::tan(30.0f * engine::Mathf::Deg2Rad) * 10.0f;
    EXPECT_NEAR(16.0f / 9.0f, camera->aspect(), 1e-6f);
    EXPECT_NEAR(1.0f, camera->WorldToViewportPoint({0, halfHeight, 10}).y, 1e-5f);
    EXPECT_NEAR(0.0f, camera->WorldToViewportPoint({0, -halfHeight, 10}).y, 1e-5f);
    // The width follows from the height and the aspect: 5.77 * 16 / 9 is about 10.26 at depth 10.
    const Vector3 rightEdge{halfHeight * 16.0f / 9.0f, 0, 10};
    EXPECT_NEAR(1.0f, camera->WorldToViewportPoint(rightEdge).x, 1e-5f);

    engine::Screen::SetSize(900, 900);
    EXPECT_NEAR(1.0f, camera->aspect(), 1e-6f);
    // On the square screen the view is narrower, so the old right edge falls outside it. It lies
    // 16/9 half-widths from the centre, and (1.778 + 1) / 2 gives a viewport x of about 1.39. The
    // vertical extent does not change.
    EXPECT_NEAR((16.0f / 9.0f + 1.0f) * 0.5f, camera->WorldToViewportPoint(rightEdge).x, 1e-5f);
    EXPECT_NEAR(1.0f, camera->WorldToViewportPoint({0, halfHeight, 10}).y, 1e-5f);

    // An aspect set by hand replaces the one taken from the screen until ResetAspect, after which
    // the square screen gives 1 again.
    camera->SetAspect(2.0f);
    EXPECT_NEAR(2.0f, camera->aspect(), 1e-6f);
    EXPECT_NEAR(1.0f, camera->WorldToViewportPoint({halfHeight * 2.0f, 0, 10}).x, 1e-5f);
    camera->ResetAspect();
    EXPECT_NEAR(1.0f, camera->aspect(), 1e-6f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeightAtAnyDepth)
{
    Camera* camera = Make(POSES[0]);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(4.0f);
    // Without perspective the depth must not matter. A size of 4 puts the top edge at y = 4 and
    // the right edge at 4 * 16 / 9, about 7.11, both near the camera and far from it.
    for (const float depth : {1.0f, 50.0f})
    {
        EXPECT_NEAR(1.0f, camera->WorldToViewportPoint({0, 4, depth}).y, 1e-6f);
        EXPECT_NEAR(1.0f, camera->WorldToViewportPoint({4.0f * 16.0f / 9.0f, 0, depth}).x, 1e-5f);
    }
}

TEST_F(CameraTest, TheViewIsLeftHandedWithYUp)
{
    // Yaw 90 looks along +x; its right is -z.
    Camera* camera = Make({"yawed", {0, 0, 0}, {0, 90, 0}, false});
    // Both points are at depth 10 along +x. The first lies 2 units to the right and must move in x
    // alone, the second 3 units up and must move in y alone.
    const Vector3 toTheRight = camera->WorldToScreenPoint({10, 0, -2});
    const Vector3 above = camera->WorldToScreenPoint({10, 3, 0});
    EXPECT_GT(toTheRight.x, 800.0f);
    EXPECT_NEAR(450.0f, toTheRight.y, 1e-3f);
    EXPECT_GT(above.y, 450.0f);
    EXPECT_NEAR(800.0f, above.x, 1e-3f);
}

TEST_F(CameraTest, PointsBehindTheCameraComeOutMirroredWithNegativeDepth)
{
    Camera* camera = Make(POSES[0]);
    // The point is right of and above the axis but 5 units behind. Dividing by the negative depth
    // flips both signs, 2 / -5 and 1 / -5, so it appears left of and below the centre. Callers
    // have to look at z to tell such a point from a visible one.
    const Vector3 viewport = camera->WorldToViewportPoint({2, 1, -5});
    EXPECT_NEAR(-5.0f, viewport.z, 1e-6f);
    EXPECT_LT(viewport.x, 0.5f);
    EXPECT_LT(viewport.y, 0.5f);
}

TEST_F(CameraTest, MatricesAgreeWithThePointConversions)
{
    for (const Pose& pose : POSES)
    {
        SCOPED_TRACE(pose.name);
        Camera* camera = Make(pose);
        // Set explicitly because the depths used below, 0.5 and 200, lie exactly on these two
        // planes.
        camera->SetNearClipPlane(0.5f);
        camera->SetFarClipPlane(200.0f);
        const Matrix4x4 view = camera->worldToCameraMatrix();
        EXPECT_TRUE(NearMatrix(Matrix4x4::identity(), view * camera->cameraToWorldMatrix(), 1e-5f));
        // Vectors are multiplied on the right, so the view matrix is applied first and the
        // projection second.
        const Matrix4x4 clip = camera->projectionMatrix() * view;
        for (const Vector3& offset : {Vector3{1, 2, 0.5f}, Vector3{-3, 0.5f, 40}, Vector3{0, 0, 200}})
        {
            const Vector3 world = camera->transform()->TransformPoint(offset);
            const Vector4 c = clip * Vector4{world.x, world.y, world.z, 1.0f};
            const Vector3 viewport = camera->WorldToViewportPoint(world);
            // Dividing by w gives coordinates from -1 to 1, and (v + 1) / 2 brings them to the
            // viewport's 0 to 1. An x of -1 becomes 0 and an x of 1 becomes 1.
            EXPECT_NEAR(viewport.x, (c.x / c.w + 1.0f) * 0.5f, 1e-4f);
            EXPECT_NEAR(viewport.y, (c.y / c.w + 1.0f) * 0.5f, 1e-4f);
            // Camera space looks along +z here, so the depth comes out of the view matrix with its
            // sign unchanged.
            EXPECT_NEAR(offset.z, view.MultiplyPoint3x4(world).z, 1e-3f);
        }
        // GL depth: -1 on the near plane, +1 on the far plane.
        const auto ndcZ = [&](float depth) {
            // The point is kept off the axis, so the check also shows that a sideways shift leaves
            // the depth at the plane's value.
            const Vector3 world = camera->transform()->TransformPoint({0.3f, -0.2f, depth});
            const Vector4 c = clip * Vector4{world.x, world.y, world.z, 1.0f};
            return c.z / c.w;
        };
        EXPECT_NEAR(-1.0f, ndcZ(0.5f), 1e-3f);
        EXPECT_NEAR(1.0f, ndcZ(200.0f), 1e-3f);
        camera->gameObject()->SetActive(false);
    }
}

TEST_F(CameraTest, TheCameraRectPlacesTheViewOnTheScreen)
{
    Camera* camera = Make(POSES[0]);
    // The right half of the screen: x from 800 to 1600 at full height. The view's centre moves to
    // pixel 1200, its aspect becomes 800 / 900, and viewport (0, 1) is the pixel (800, 900).
    camera->SetRect(Rect(0.5f, 0.0f, 0.5f, 1.0f));
    const Rect pixels = camera->pixelRect();
    EXPECT_EQ(Rect(800, 0, 800, 900), pixels);
    EXPECT_NEAR(800.0f / 900.0f, camera->aspect(), 1e-6f);
    EXPECT_TRUE(Near2({1200, 450}, camera->WorldToScreenPoint({0, 0, 7}), 1e-3f));
    EXPECT_TRUE(Near(Vector3::forward(), camera->ScreenPointToRay({1200, 450}).direction, 1e-6f));
    const Vector3 corner = camera->ViewportToScreenPoint({0, 1, 3});
    EXPECT_TRUE(Near({800, 900, 3}, corner, 1e-3f));
}

TEST_F(CameraTest, BrokenLensSettingsStayUsable)
{
    Camera* camera = Make(POSES[0]);
    // A negative near plane, a far plane even lower and an angle of zero, whose tangent would put
    // a division by zero into the projection. The results need only be finite, with a ray
    // direction of unit length; no particular picture is expected.
    camera->SetNearClipPlane(-1.0f);
    camera->SetFarClipPlane(-5.0f);
    camera->SetFieldOfView(0.0f);
    const Ray ray = camera->ScreenPointToRay({100, 100});
    EXPECT_TRUE(std::isfinite(ray.origin.x) && std::isfinite(ray.direction.x));
    EXPECT_NEAR(1.0f, ray.direction.magnitude(), 1e-5f);
    const Matrix4x4 projection = camera->projectionMatrix();
    for (const float element : projection.m)
        EXPECT_TRUE(std::isfinite(element));
}

struct MainCase
{
    const char* name;
    // Per camera: tag it "MainCamera", enabled, object active.
    std::vector<std::vector<bool>> cameras;
    // Counts in order of creation, as the cameras are made in the order in which they are listed.
    int expected; // index, or -1 for none
};

TEST(CameraMain, IsTheFirstLiveTaggedCameraElseTheFirstLiveOne)
{
    // In "disabled tagged is skipped", camera 0 has the tag but is switched off, so the untagged
    // but live camera 1 is expected. The tag decides between live cameras and does not bring back
    // a dead one.
    const MainCase cases[] = {
        {"none", {}, -1},
        {"only untagged", {{false, true, true}, {false, true, true}}, 0},
        {"tagged wins over an earlier untagged", {{false, true, true}, {true, true, true}}, 1},
        {"first of two tagged", {{true, true, true}, {true, true, true}}, 0},
        {"disabled tagged is skipped", {{true, false, true}, {false, true, true}}, 1},
        {"tagged on an inactive object is skipped", {{true, true, false}, {true, true, true}}, 1},
        {"nothing live", {{true, false, true}, {false, true, false}}, -1},
    };
    for (const MainCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that cameras of an earlier case cannot be picked.
        RenderWorld render;
        std::vector<Camera*> made;
        for (size_t i = 0; i < c.cameras.size(); ++i)
        {
            const std::vector<bool>& flags = c.cameras[i];
            Camera* camera =
                render.MakeCamera("Camera" + std::to_string(i), {}, {}, flags[0] ? "MainCamera" : "Untagged");
            camera->SetEnabled(flags[1]);
            camera->gameObject()->SetActive(flags[2]);
            made.push_back(camera);
        }
        // The sign is tested before the index is converted, since -1 as a size_t would be far out
        // of range.
        EXPECT_EQ(c.expected < 0 ? nullptr : made[static_cast<size_t>(c.expected)], Camera::main());
    }
}

TEST(CameraMain, FollowsTagsAndActivityAsTheyChange)
{
    RenderWorld render;
    Camera* first = render.MakeCamera("First", {}, {}, "Untagged");
    Camera* second = render.MakeCamera("Second", {}, {}, "Untagged");
    EXPECT_EQ(first, Camera::main());
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(second, Camera::main());
    second->gameObject()->SetActive(false);
    EXPECT_EQ(first, Camera::main());
    // Re-enabling keeps creation order.
    first->SetEnabled(false);
    // Both cameras end up live and untagged, so the order alone decides. The first still wins
    // although it was switched on again later, which means that enabling does not move a camera to
    // the end.
    first->SetEnabled(true);
    second->gameObject()->SetActive(true);
    second->gameObject()->SetTag("Untagged");
    EXPECT_EQ(first, Camera::main());
    GameObject::Destroy(first->gameObject());
    // A frame is stepped between the destroy and the checks, after which the camera must be gone
    // from both the choice of the main one and the count.
    render.world.Step(rendertest::DT);
    EXPECT_EQ(second, Camera::main());
    EXPECT_EQ(1, Camera::allCamerasCount());
}

} // namespace
