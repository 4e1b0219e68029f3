/*
 * Renders small scenes through the OpenGL backend offscreen and compares pixels with expected
 * colours. A test places a camera and objects in the fixture's world, calls Frame() to step and
 * read back, and uses WorldToScreenPoint to find which pixel to sample. Each Frame() is a full
 * world step, so it also runs component updates and advances time. Changes to lights, masks or
 * components therefore need another Frame() before they can be seen.
 */
#include "GlTestWindow.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/DebugDraw.h"

using namespace engine;
using gltest::ColorNear;

namespace {

const Color BACKGROUND(0.1f, 0.1f, 0.1f);
// Differs from BACKGROUND by 0.8 in the red channel, far more than the default tolerance of 0.06,
// so a pixel cannot match both.
const Color RED(0.9f, 0.1f, 0.1f);

class GlRenderBackendTest : public gltest::GlTest
{
};

TEST_F(GlRenderBackendTest, ShapeOfAKnownColourShowsWhereWorldToScreenPointSaysAndNowhereMirrored)
{
    Camera* camera = MakeCamera({0.0f, 0.0f, -10.0f}, BACKGROUND);
    // Off to the right and up: a mirrored or flipped projection would put it
    // in another quadrant.
    const Vector3 position(2.5f, 1.5f, 0.0f);
    MakeShape("Soldier", PrimitiveType::CUBE, position, RED);
    const gltest::Image frame = Frame();

    const Vector3 screen = camera->WorldToScreenPoint(position);
    // The shape has to land in the upper right quadrant, past (100, 75) on the 200 x 150 screen.
    // Otherwise the mirrored samples below could fall on the shape itself.
    ASSERT_GT(screen.x, WIDTH / 2.0f);
    ASSERT_GT(screen.y, HEIGHT / 2.0f);
    // The scene has no light, and the shape is still expected in its full material colour.
    EXPECT_TRUE(ColorNear(RED, frame.At(screen)));
    EXPECT_TRUE(
        ColorNear(BACKGROUND, frame.At(static_cast<int>(WIDTH - screen.x), static_cast<int>(screen.y))));
    EXPECT_TRUE(
        ColorNear(BACKGROUND, frame.At(static_cast<int>(screen.x), static_cast<int>(HEIGHT - screen.y))));
}

TEST_F(GlRenderBackendTest, DirectionalLightShadesFacesByAngleAndEmissionAdds)
{
    MakeCamera({0.0f, 0.0f, -10.0f}, BACKGROUND);
    GameObject* sun = GameObject::Create("Sun");
    Light* light = sun->AddComponent<Light>();
    // Travelling along +z: straight onto the faces that look at the camera.
    sun->transform()->SetRotation(Quaternion::identity());
    const Color grey(0.6f, 0.6f, 0.6f);
    MakeShape("Lit", PrimitiveType::CUBE, {-2.0f, 0.0f, 0.0f}, grey);
    MakeShape("Glowing", PrimitiveType::CUBE, {2.0f, 0.0f, 0.0f}, Color(0.2f, 0.0f, 0.0f),
              Color(0.0f, 0.5f, 0.0f));
    Camera* camera = Camera::main();

    gltest::Image frame = Frame();
    // Samples the middle of the front face: a unit cube centred at z 0 has its camera-facing side
    // at z -0.5.
    const Vector3 lit = camera->WorldToScreenPoint({-2.0f, 0.0f, -0.5f});
    const Vector3 glowing = camera->WorldToScreenPoint({2.0f, 0.0f, -0.5f});
    // Facing the light: full colour. Emission adds to the lit colour.
    EXPECT_TRUE(ColorNear(grey, frame.At(lit)));
    // The base colour has no green, so the 0.5 measured here comes from the emission alone, while
    // the red 0.2 is the lit part.
    EXPECT_TRUE(ColorNear(Color(0.2f, 0.5f, 0.0f), frame.At(glowing)));

    // Light from behind: only the ambient share (0.45) is left on the front.
    sun->transform()->SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    // The camera has not moved, so the screen positions computed for the first frame still hold.
    frame = Frame();
    // 0.6 * 0.45 leaves 0.27 in each channel.
    EXPECT_TRUE(ColorNear(grey * 0.45f, frame.At(lit)));
    (void)light;
}

TEST_F(GlRenderBackendTest, CameraDrawsOnlyTheLayersItsMaskSelects)
{
    Camera* camera = MakeCamera({0.0f, 0.0f, -10.0f}, BACKGROUND);
    GameObject* hidden = MakeShape("Hidden", PrimitiveType::CUBE, {0.0f, 0.0f, 0.0f}, RED);
    hidden->SetLayer(5);
    // Clears bit 5 and keeps the other layers, so only the hidden cube's layer is left out.
    camera->SetCullingMask(~(1u << 5));
    gltest::Image frame = Frame();
    const Vector3 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(ColorNear(BACKGROUND, frame.At(centre)));

    // Nothing but the mask changes between the two frames, which ties the cube's appearance to it.
    camera->SetCullingMask(~0u);
    frame = Frame();
    EXPECT_TRUE(ColorNear(RED, frame.At(centre)));
}

TEST_F(GlRenderBackendTest, ShapesOutsideTheViewAreCulledBeforeDrawing)
{
    MakeCamera({0.0f, 0.0f, -10.0f}, BACKGROUND);
    MakeShape("InView", PrimitiveType::SPHERE, {0.0f, 0.0f, 0.0f}, RED);
    // The camera sits at z -10 and looks along +z, so z -20 is behind it; the next sphere is in
    // front but far off to the side.
    MakeShape("Behind", PrimitiveType::SPHERE, {0.0f, 0.0f, -20.0f}, RED);
    MakeShape("FarLeft", PrimitiveType::SPHERE, {-100.0f, 0.0f, 0.0f}, RED);
    // The image is not needed, but the counters are filled only by rendering a frame.
    Frame();
    EXPECT_EQ(backend->lastFrameStats().meshDraws, 1);
    EXPECT_EQ(backend->lastFrameStats().culled, 2);
}

TEST_F(GlRenderBackendTest, NearerShapeCoversFartherOneAndTransparentOneBlendsOverIt)
{
    Camera* camera = MakeCamera({0.0f, 0.0f, -10.0f}, BACKGROUND);
    MakeShape("Far", PrimitiveType::CUBE, {0.0f, 0.0f, 3.0f}, Color(0.0f, 0.0f, 0.9f));
    MakeShape("Near", PrimitiveType::CUBE, {0.0f, 0.0f, 0.0f}, RED);
    GameObject* glass =
        MakeShape("Glass", PrimitiveType::QUAD, {1.2f, 0.0f, -1.0f}, Color(0.0f, 1.0f, 0.0f, 0.5f));
    glass->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    const gltest::Image frame = Frame();
    // This point lies on the near cube and left of the glass, which is 2 wide around x 1.2 and so
    // starts at x 0.2. The blue cube behind must not show.
    EXPECT_TRUE(ColorNear(RED, frame.At(camera->WorldToScreenPoint({-0.3f, 0.0f, -0.5f}))));
    // Half green over the red near cube; half green over the background.
    EXPECT_TRUE(ColorNear(Color(0.45f, 0.55f, 0.05f),
                          frame.At(camera->WorldToScreenPoint({0.3f, 0.0f, -1.0f})), 0.08f));
    // With alpha 0.5, green over RED gives (0.45, 0.55, 0.05), and green over BACKGROUND gives
    // (0.05, 0.55, 0.05). At x 1.9 the sample is beyond the cube's edge at 0.5 but inside the
    // glass, which ends at 2.2.
    EXPECT_TRUE(ColorNear(Color(0.05f, 0.55f, 0.05f),
                          frame.At(camera->WorldToScreenPoint({1.9f, 0.0f, -1.0f})), 0.08f));
}

TEST_F(GlRenderBackendTest, OutlineRingsTheMeshOnlyWhileRequested)
{
    Camera* camera = MakeCamera({0.0f, 0.0f, -10.0f}, BACKGROUND);
    GameObject* prop = MakeShape("Prop", PrimitiveType::SPHERE, {0.0f, 0.0f, 0.0f}, RED);
    const Color outline(1.0f, 1.0f, 0.0f);
    bool selected = false;
    // The lambda captures by reference and reads the flag when it is called, so flipping selected
    // takes effect at the next Frame() without installing the provider again.
    backend->SetOutlineProvider([&](std::vector<gl::GlRenderBackend::OutlineRequest>& out) {
        if (selected)
            out.push_back({prop, outline, 0.15f});
    });
    // Just outside the sphere's silhouette (radius 0.5), inside the hull (0.65).
    const Vector3 rim = camera->WorldToScreenPoint({0.58f, 0.0f, 0.0f});
    const Vector3 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});

    gltest::Image frame = Frame();
    EXPECT_TRUE(ColorNear(BACKGROUND, frame.At(rim)));
    selected = true;
    frame = Frame();
    EXPECT_TRUE(ColorNear(outline, frame.At(rim)));
    // The outline hull is larger than the mesh but must not paint over it: the centre keeps the
    // sphere's own colour.
    EXPECT_TRUE(ColorNear(RED, frame.At(centre)));
    EXPECT_GT(backend->lastFrameStats().outlines, 0);
    selected = false;
    frame = Frame();
    EXPECT_TRUE(ColorNear(BACKGROUND, frame.At(rim)));
}

TEST_F(GlRenderBackendTest, LineRendererDrawsAStripWithItsColoursInLocalOrWorldSpace)
{
    Camera* camera = MakeCamera({0.0f, 0.0f, -10.0f}, BACKGROUND);
    GameObject* go = GameObject::Create("Path");
    // The object is 2 units up while the line's points have y 0, so world space and local space
    // place the strip at different heights and each frame can check both.
    go->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}});
    line->SetStartWidth(0.5f);
    line->SetEndWidth(0.5f);
    line->SetColor(Color(0.0f, 0.8f, 0.8f));
    line->SetUseWorldSpace(true);

    gltest::Image frame = Frame();
    // The strip is 0.5 wide, 0.25 to either side of its axis, so a sample at y 2 is well clear of
    // it.
    EXPECT_TRUE(ColorNear(Color(0.0f, 0.8f, 0.8f), frame.At(camera->WorldToScreenPoint({1.0f, 0.0f, 0.0f}))));
    EXPECT_TRUE(ColorNear(BACKGROUND, frame.At(camera->WorldToScreenPoint({1.0f, 2.0f, 0.0f}))));

    // In local space the line moves with its object.
    line->SetUseWorldSpace(false);
    frame = Frame();
    EXPECT_TRUE(ColorNear(Color(0.0f, 0.8f, 0.8f), frame.At(camera->WorldToScreenPoint({1.0f, 2.0f, 0.0f}))));
    EXPECT_TRUE(ColorNear(BACKGROUND, frame.At(camera->WorldToScreenPoint({1.0f, 0.0f, 0.0f}))));
}

TEST_F(GlRenderBackendTest, ParticlesDrawAsBillboardsOfTheirCurrentColour)
{
    Camera* camera = MakeCamera({0.0f, 0.0f, -10.0f}, BACKGROUND);
    GameObject* go = GameObject::Create("Burst");
    go->transform()->SetPosition({-2.0f, -1.0f, 0.0f});
    auto* system = go->AddComponent<ParticleSystem>();
    // These settings pin down a single particle: nothing is emitted automatically, zero speed
    // keeps it at the object, and a lifetime of ten seconds outlasts the few frames stepped here.
    system->SetPlayOnAwake(false);
    system->SetStartSpeed(0.0f);
    system->SetStartSize(1.5f);
    system->SetStartLifetime(10.0f);
    system->SetStartColor(Color(1.0f, 0.5f, 0.0f));
    system->SetRateOverTime(0.0f);
    system->Emit(1);

    gltest::Image frame = Frame();
    ASSERT_EQ(system->particleCount(), 1);
    const Vector3 centre = camera->WorldToScreenPoint({-2.0f, -1.0f, 0.0f});
    EXPECT_TRUE(ColorNear(Color(1.0f, 0.5f, 0.0f), frame.At(centre)));
    EXPECT_EQ(backend->lastFrameStats().particles, 1);

    system->Clear();
    frame = Frame();
    EXPECT_TRUE(ColorNear(BACKGROUND, frame.At(centre)));
}

// Draws one debug line from its Update while `draw` is set.
class LineDrawer : public Behaviour
{
public:
    bool draw = true;
    // Runs inside the world step, so the line is requested during the same frame that should show
    // it.
    void Update() override
    {
        if (draw)
            DebugDraw::DrawLine({-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, Color(0.0f, 1.0f, 0.0f));
    }
};

TEST_F(GlRenderBackendTest, DebugLinesShowInTheFrameTheyAreDrawnOrForTheirDuration)
{
    Camera* camera = MakeCamera({0.0f, 0.0f, -10.0f}, BACKGROUND);
    const Color green(0.0f, 1.0f, 0.0f);
    const Vector3 a = camera->WorldToScreenPoint({-3.0f, 0.0f, 0.0f});
    const Vector3 b = camera->WorldToScreenPoint({3.0f, 0.0f, 0.0f});
    // Both ends are pulled in by two pixels, so partly covered pixels at the tips do not count.
    const int x0 = static_cast<int>(a.x) + 2;
    const int x1 = static_cast<int>(b.x) - 2;
    const int y = static_cast<int>(a.y);
    // Counts over three rows, y - 1 to y + 1, so the line is found even if it rasterises one row
    // off the computed position.
    const auto onLine = [&](const gltest::Image& frame) { return frame.Count(x0, y - 1, x1, y + 2, green); };

    auto* drawer = GameObject::Create("Drawer")->AddComponent<LineDrawer>();
    // Asks for more than half the span instead of every pixel, which leaves room for rasterisation
    // differences.
    EXPECT_GT(onLine(Frame()), (x1 - x0) / 2);
    drawer->draw = false;
    // A line drawn without a duration must not survive into the following frame.
    EXPECT_EQ(onLine(Frame()), 0);

    // 0.05 s of unscaled time: this frame and the two after it (1/60 s each).
    DebugDraw::DrawLine({-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, green, 0.05f);
    EXPECT_GT(onLine(Frame()), (x1 - x0) / 2);
    EXPECT_GT(onLine(Frame()), (x1 - x0) / 2);
    // Three steps of 1/60 s add up to 0.05 s, right at the limit where rounding could decide. The
    // third and fourth frames are therefore stepped without a check, and only the fifth has to be
    // empty.
    Frame();
    Frame();
    EXPECT_EQ(onLine(Frame()), 0);
    // DebugDraw is used through static calls and not through the world, so it is emptied here to
    // keep lines from reaching another test.
    DebugDraw::Clear();
}

TEST_F(GlRenderBackendTest, ReadPixelsMatchesTheScreenSizeAndHandsBackTopRowFirst)
{
    MakeCamera({0.0f, 0.0f, -10.0f}, BACKGROUND);
    // A wide cube across the top edge only.
    GameObject* bar = MakeShape("Bar", PrimitiveType::CUBE, {0.0f, 5.0f, 0.0f}, RED);
    // Two units high around y 5, the bar covers y 4 to 6; its width of 30 makes it run across the
    // view.
    bar->transform()->SetLocalScale({30.0f, 2.0f, 1.0f});
    const gltest::Image frame = Frame();
    EXPECT_EQ(frame.width, Screen::width());
    EXPECT_EQ(frame.height, Screen::height());
    // At() counts y from the bottom, so HEIGHT - 1 reads the first stored row and 0 the last. Rows
    // stored bottom-up would swap the two results.
    EXPECT_TRUE(ColorNear(RED, frame.At(WIDTH / 2, HEIGHT - 1)));
    EXPECT_TRUE(ColorNear(BACKGROUND, frame.At(WIDTH / 2, 0)));
}

} // namespace
