#include "tools/debug/DebugOverlay.h"

#include "engine/render/gl/GlTestWindow.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/gl/DebugDraw.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

class DebugOverlayRenderTest : public gltest::GlTest
{
protected:
    void TearDown() override
    {
        engine::DebugDraw::Clear();
        gltest::GlTest::TearDown();
    }

    void PressF1()
    {
        engine::InputEvent key;
        key.type = engine::InputEvent::Type::KEY_DOWN;
        key.key = engine::KeyCode::F1;
        world->input().Inject(key);
        Frame();
        key.type = engine::InputEvent::Type::KEY_UP;
        world->input().Inject(key);
    }

    // Overlay-green pixels in the square of half size `r` around a screen point.
    static int GreenAround(const gltest::Image& frame, const Vector3& screen, int r = 2)
    {
        const int x = static_cast<int>(screen.x);
        const int y = static_cast<int>(screen.y);
        return frame.Count(x - r, y - r, x + r + 1, y + r + 1, VQGameplay::DebugOverlay::COLLIDER_COLOR,
                           0.25f);
    }
};

} // namespace

TEST_F(DebugOverlayRenderTest, F1DrawsTheColliderWireframesWhereTheCollidersAre)
{
    engine::Camera* camera = MakeCamera({0.0f, 0.0f, -10.0f}, Color::black());
    auto& overlay = world->System<VQGameplay::DebugOverlay>();
    // A box of size 2 at (2, 0, 0) and a sphere of radius 1 at (-3, 0, 0),
    // neither with a mesh: only the overlay shows them.
    GameObject* boxObject = GameObject::Create("Box");
    boxObject->transform()->SetPosition({2.0f, 0.0f, 0.0f});
    boxObject->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 2.0f, 2.0f});
    GameObject* ballObject = GameObject::Create("Ball");
    ballObject->transform()->SetPosition({-3.0f, 0.0f, 0.0f});
    ballObject->AddComponent<engine::SphereCollider>()->SetRadius(1.0f);

    // The middle of the box's front top edge, the box's middle, the top of
    // the ball's circle facing the camera, and a point away from both.
    const Vector3 boxEdge = camera->WorldToScreenPoint({2.0f, 1.0f, -1.0f});
    const Vector3 boxMiddle = camera->WorldToScreenPoint({2.0f, 0.0f, -1.0f});
    const Vector3 ballTop = camera->WorldToScreenPoint({-3.0f, 1.0f, 0.0f});
    const Vector3 empty = camera->WorldToScreenPoint({0.0f, -3.0f, 0.0f});

    gltest::Image frame = Frame();
    EXPECT_EQ(0,
              frame.Count(0, 0, frame.width, frame.height, VQGameplay::DebugOverlay::COLLIDER_COLOR, 0.25f));

    PressF1();
    ASSERT_TRUE(overlay.visible());
    frame = Frame();
    EXPECT_GT(GreenAround(frame, boxEdge), 0);
    EXPECT_GT(GreenAround(frame, ballTop), 0);
    EXPECT_EQ(0, GreenAround(frame, boxMiddle));
    EXPECT_EQ(0, GreenAround(frame, empty, 5));
    // The frame counter's yellow text in the top left corner.
    EXPECT_GT(frame.Count(0, 0, 120, frame.height, Color::yellow(), 0.3f), 10);

    // Moved colliders are drawn where they are now.
    boxObject->transform()->SetPosition({2.0f, -2.0f, 0.0f});
    frame = Frame();
    EXPECT_EQ(0, GreenAround(frame, boxEdge));
    EXPECT_GT(GreenAround(frame, camera->WorldToScreenPoint({2.0f, -1.0f, -1.0f})), 0);

    PressF1();
    frame = Frame();
    EXPECT_FALSE(overlay.visible());
    EXPECT_EQ(0, GreenAround(frame, ballTop));
}
