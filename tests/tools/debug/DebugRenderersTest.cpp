/*
 * Checks the debug renderers by the lines they hand to DebugDraw, with no window or pixels
 * involved. DebugScene adds a LineRecorder to the physics world; each step lets the renderers
 * draw, the recorder copies the live lines in the render phase, and Lines and LinesIn read that
 * copy afterwards. Counts follow from the shapes, 12 lines for a box and 3 for a triangle, and
 * colours tell apart who drew what. The line store and the navigation mesh are reached through
 * static calls, so tests clear them to keep state from leaking into one another.
 */
#include "tools/debug/ColliderRenderUtility.h"
#include "tools/debug/ColliderRenderer.h"
#include "tools/debug/CollisionRenderer.h"
#include "tools/debug/DebugOverlay.h"
#include "tools/debug/GraphicsUtils.h"
#include "tools/debug/NavMeshRenderer.h"
#include "tools/debug/NavigationMesh.h"

#include "engine/physics/PhysicsTestHelpers.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/gl/DebugDraw.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::DebugDraw;
using engine::GameObject;
using engine::Vector3;
using physicstest::PhysicsScene;
using namespace VQGameplay;

namespace {

// Compares with a tolerance because some colours come from divisions by 255. At 1e-4 it is still
// far finer than one step of 1/255, about 0.004.
bool Same(const Color& a, const Color& b)
{
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

// The debug lines a renderer would draw in the last frame: read in the
// render phase, since a line lives only through its frame.
struct LineRecorder : engine::WorldSystem
{
    // Replaces the previous copy, so after a frame without drawing the list is empty rather than
    // stale.
    void OnRender() override { lines = DebugDraw::Live(); }
    std::vector<DebugDraw::Line> lines;
};

// A world whose debug lines start empty and are recorded every frame.
struct DebugScene : PhysicsScene
{
    DebugScene()
    {
        // Lines left by an earlier test would otherwise be counted in this one.
        DebugDraw::Clear();
        world.AddSystem(&recorder);
        // Lets the free functions below reach the recorder without a scene argument. There is one
        // pointer, so only one DebugScene may exist at a time.
        s_recorder = &recorder;
    }
    ~DebugScene()
    {
        // The recorder is a member of this struct and dies before the base class with its world.
        // It has to be unregistered first, or the world would hold a pointer to a destroyed
        // system.
        world.RemoveSystem(&recorder);
        s_recorder = nullptr;
        DebugDraw::Clear();
    }
    LineRecorder recorder;
    static inline LineRecorder* s_recorder = nullptr;
};

// Lines of the last stepped frame. Needs a living DebugScene, since the pointer is null outside
// one; the reference changes content with the next step.
const std::vector<DebugDraw::Line>& Lines()
{
    return DebugScene::s_recorder->lines;
}

int LinesIn(const Color& color)
{
    int count = 0;
    for (const DebugDraw::Line& line : Lines())
        count += Same(line.color, color) ? 1 : 0;
    return count;
}

// GREEN marks solid colliders and YELLOW triggers wherever both are passed to Inisialise in that
// order.
const Color GREEN(0.0f, 1.0f, 0.0f, 0.25f);
const Color YELLOW(1.0f, 1.0f, 0.0f, 0.25f);

} // namespace

TEST(ColliderRenderer, DrawsBoxesAndTriggersInTheirColoursAndSkipsCapsules)
{
    DebugScene scene;
    GameObject* root = GameObject::Create("Root");
    auto* solid = GameObject::Create("Solid", root->transform())->AddComponent<engine::BoxCollider>();
    solid->transform()->SetPosition({2.0f, 0.0f, 0.0f});
    solid->SetSize({2.0f, 2.0f, 2.0f});
    auto* trigger = GameObject::Create("Trigger", root->transform())->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    GameObject::Create("Capsule", root->transform())->AddComponent<engine::CapsuleCollider>();
    auto* renderer = root->AddComponent<ColliderRenderer>();
    // All bits set: no layer is filtered out.
    renderer->Inisialise(~0u, GREEN, YELLOW);
    // The capsule is collected like the others; it is left out only when drawing.
    ASSERT_EQ(3u, renderer->colliders().size());
    scene.Step();
    // A box is its 12 edges; the capsule draws nothing.
    EXPECT_EQ(12, LinesIn(GREEN));
    EXPECT_EQ(12, LinesIn(YELLOW));
    // Equal to the two counts above together, so no line has a third colour.
    EXPECT_EQ(24u, Lines().size());
    // The solid box's corners: centre (2, 0, 0), half size 1.
    for (const DebugDraw::Line& line : Lines())
    {
        if (!Same(line.color, GREEN))
            continue;
        for (const Vector3& end : {line.from, line.to})
        {
            // Measured from the centre on each axis, so x must be 1 or 3, and y and z must be -1
            // or 1. An end anywhere but on a corner fails.
            EXPECT_NEAR(1.0f, std::abs(end.x - 2.0f), 1e-4f);
            EXPECT_NEAR(1.0f, std::abs(end.y), 1e-4f);
            EXPECT_NEAR(1.0f, std::abs(end.z), 1e-4f);
        }
    }
}

TEST(ColliderRenderer, DrawsOnlyTheLayersOfItsMask)
{
    DebugScene scene;
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<engine::SphereCollider>();
    GameObject* other = GameObject::Create("Other", root->transform());
    other->SetLayer(3);
    other->AddComponent<engine::BoxCollider>();
    // The mask has one bit per layer: 1 << 3 selects layer 3 alone. The root's sphere is on
    // another layer; it is solid, so its lines would be green too and push the count past 12.
    root->AddComponent<ColliderRenderer>()->Inisialise(1u << 3, GREEN, YELLOW);
    scene.Step();
    EXPECT_EQ(12, LinesIn(GREEN));
}

TEST(ColliderRenderer, TwoRenderersInOneFrameDrawInTheColoursSetLast)
{
    DebugScene scene;
    const Color blue(0.0f, 0.0f, 1.0f, 0.25f);
    GameObject* first = GameObject::Create("First");
    first->AddComponent<engine::BoxCollider>();
    first->AddComponent<ColliderRenderer>()->Inisialise(~0u, GREEN, YELLOW);
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<engine::BoxCollider>();
    second->AddComponent<ColliderRenderer>()->Inisialise(~0u, blue, YELLOW);
    scene.Step();
    // No green is left although the first renderer asked for it: both boxes, 2 x 12 = 24 lines,
    // come out blue. The colours are thus shared between renderers and read after both have set
    // them. Code that needs two colour sets in one frame can't get them this way.
    EXPECT_EQ(0, LinesIn(GREEN));
    EXPECT_EQ(24, LinesIn(blue));
}

TEST(ColliderRenderer, SkipsCollidersDestroyedSinceItCollectedThem)
{
    DebugScene scene;
    GameObject* root = GameObject::Create("Root");
    auto* doomed = GameObject::Create("Doomed", root->transform())->AddComponent<engine::BoxCollider>();
    GameObject::Create("Kept", root->transform())->AddComponent<engine::BoxCollider>();
    auto* renderer = root->AddComponent<ColliderRenderer>();
    renderer->Inisialise(~0u, GREEN, YELLOW);
    // Gone at once, after Inisialise has collected it but before the first draw, so the renderer
    // holds a handle to a dead collider.
    engine::Object::DestroyImmediate(doomed->gameObject());
    scene.Step();
    EXPECT_EQ(12, LinesIn(GREEN));
    // Destroyed during the frame, after it was queued: not drawn either.
    engine::Object::Destroy(renderer->colliders()[1].Get());
    // The dead collider keeps its slot in the list, so index 1 is still the one on Kept. Destroy,
    // unlike DestroyImmediate, leaves the removal to this step.
    scene.Step();
    EXPECT_EQ(0, LinesIn(GREEN));
}

TEST(CollisionRenderer, DrawsWhatItsObjectKeepsTouching)
{
    DebugScene scene;
    physicstest::MakeFloor();
    engine::BoxCollider* box = physicstest::MakeBox("Box", {0.0f, 0.6f, 0.0f});
    physicstest::MakeBody(box);
    box->gameObject()->AddComponent<CollisionRenderer>();
    // The test sets no colour, so this is the one CollisionRenderer uses by itself.
    const Color red(1.0f, 0.0f, 0.0f, 0.25f);
    // Gives the box, which starts at a height of 0.6, time to come down on the floor.
    scene.Step(20);
    // The floor's edges, 40 wide: x at ±20.
    ASSERT_EQ(12, LinesIn(red));
    // The count above is an ASSERT because this loop would pass without checking anything if there
    // were no lines. Twelve also means the box itself is not drawn, only what it touches.
    for (const DebugDraw::Line& line : Lines())
        EXPECT_NEAR(20.0f, std::abs(line.from.x), 1e-3f);
}

TEST(NavMeshRenderer, AreaColoursFollowTheBitsOfTheirIndex)
{
    DebugScene scene;
    auto* renderer = GameObject::Create("Nav")->AddComponent<NavMeshRenderer>();
    renderer->ResetColors();
    struct Case
    {
        int area;
        Color color;
    };
    // Area 0 has a fixed colour. For the others a channel starts at 63 and bits add to it: bit 0
    // lifts blue by 126 to 189, bit 1 does the same for red, and area 3 has both. In area 31, bits
    // 2 to 4 come on top, which brings red and green to 252 and leaves blue at 189.
    const Case cases[] = {
        {0, Color(0.0f, 0.75f, 1.0f, 0.5f)},
        {1, Color(63 / 255.0f, 63 / 255.0f, 189 / 255.0f, 0.5f)},
        {2, Color(189 / 255.0f, 63 / 255.0f, 63 / 255.0f, 0.5f)},
        {3, Color(189 / 255.0f, 63 / 255.0f, 189 / 255.0f, 0.5f)},
        // Bits 0 to 5 all set: every channel (1 + 2 + 1) x 63 = 252.
        {31, Color(252 / 255.0f, 252 / 255.0f, 189 / 255.0f, 0.5f)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Same(c.color, (*renderer)[c.area])) << c.area;
    // Indexes outside the 32 areas read transparent and are not written.
    const Color none(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(Same(none, (*renderer)[-1]));
    EXPECT_TRUE(Same(none, (*renderer)[32]));
    renderer->SetAreaColor(32, Color::red());
    renderer->SetAreaColor(-5, Color::red());
    // Reads again after the writes: had one landed in the value returned for outside indexes, this
    // would now be red.
    EXPECT_TRUE(Same(none, (*renderer)[32]));
}

TEST(NavMeshRenderer, DrawsAnEmptyMeshUntilANavigationMeshExistsThenOneSubmeshPerArea)
{
    DebugScene scene;
    // The triangulation is global state. Cleared here against earlier tests, and at the end for
    // later ones.
    NavigationMesh::SetTriangulation({});
    GameObject* go = GameObject::Create("Nav");
    auto* filter = go->AddComponent<engine::MeshFilter>();
    // The renderer is added while the object is inactive, so its colours are set and the filter is
    // present when it is enabled.
    go->SetActive(false);
    auto* renderer = go->AddComponent<NavMeshRenderer>();
    renderer->ResetColors();
    go->SetActive(true);
    ASSERT_NE(nullptr, renderer->navMesh());
    EXPECT_EQ("NavMesh", renderer->navMesh()->name());
    // The renderer gives its own mesh to the filter on the same object, even while that mesh is
    // empty.
    EXPECT_EQ(renderer->navMesh(), filter->sharedMesh());
    EXPECT_TRUE(renderer->navMesh()->vertices().empty());
    EXPECT_TRUE(renderer->subMeshIndexAreaMap().empty());
    ASSERT_NE(nullptr, renderer->SharedMaterial());
    EXPECT_EQ("NavMeshRenderer Default", renderer->SharedMaterial()->name());
    scene.Step();
    EXPECT_TRUE(Lines().empty());

    // Two triangles of area 3 around one of area 0: areas in order of first
    // appearance, and an out-of-range area still gets a submesh of its own.
    NavMeshTriangulation triangulation;
    triangulation.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 0}};
    // Three indices per triangle and one area per triangle, in the same order: (0, 1, 2) is area
    // 3, (1, 3, 2) area 0, (1, 4, 3) area 3 and (0, 2, 4) area 77.
    triangulation.indices = {0, 1, 2, 1, 3, 2, 1, 4, 3, 0, 2, 4};
    triangulation.areas = {3, 0, 3, 77};
    NavigationMesh::SetTriangulation(triangulation);
    // No step in between: setting the triangulation rebuilds the mesh of a live renderer at once.
    // Entry i names the area of submesh i.
    EXPECT_EQ((std::vector<int>{3, 0, 77}), renderer->subMeshIndexAreaMap());
    ASSERT_EQ(3, renderer->navMesh()->subMeshCount());
    // The first and third triangles share area 3 and are gathered in submesh 0, although a
    // triangle of area 0 lies between them.
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 1, 4, 3}), renderer->navMesh()->GetTriangles(0));
    EXPECT_EQ((std::vector<int32_t>{1, 3, 2}), renderer->navMesh()->GetTriangles(1));
    scene.Step();
    // Three edges per triangle, in their area's colour.
    EXPECT_EQ(6, LinesIn((*renderer)[3]));
    EXPECT_EQ(3, LinesIn((*renderer)[0]));
    // 4 triangles x 3 edges. An edge shared by two triangles is drawn once for each, and the
    // triangle of area 77 adds its 3 as well.
    EXPECT_EQ(12u, Lines().size());

    engine::Object::DestroyImmediate(renderer);
    // The renderer takes its mesh off the filter when destroyed, so the filter is not left showing
    // it.
    EXPECT_EQ(nullptr, filter->sharedMesh());
    NavigationMesh::SetTriangulation({});
}

TEST(DebugOverlay, F1ShowsCollidersContactsAndTheFrameCounterAndF1HidesThem)
{
    DebugScene scene;
    auto& overlay = scene.world.System<DebugOverlay>();
    physicstest::MakeFloor();
    engine::BoxCollider* box = physicstest::MakeBox("Box", {0.0f, 0.6f, 0.0f});
    physicstest::MakeBody(box);
    // Pressed for one frame, released in the next.
    const auto pressF1 = [&] {
        engine::InputEvent key;
        key.type = engine::InputEvent::Type::KEY_DOWN;
        key.key = engine::KeyCode::F1;
        scene.world.input().Inject(key);
        scene.Step();
        key.type = engine::InputEvent::Type::KEY_UP;
        // Only queued here; the next step delivers it, so every call needs a step after it.
        scene.world.input().Inject(key);
    };
    scene.Step(5);
    EXPECT_FALSE(overlay.visible());
    EXPECT_TRUE(Lines().empty());

    pressF1();
    scene.Step(10);
    ASSERT_TRUE(overlay.visible());
    // Floor and box, 12 edges each.
    EXPECT_EQ(24, LinesIn(DebugOverlay::COLLIDER_COLOR));
    // The box rests on the floor: the floor is drawn as a contact too.
    EXPECT_EQ(12, LinesIn(DebugOverlay::CONTACT_COLOR));
    // Showing the overlay has put this component on the box; hiding it has to take it off again,
    // as checked below.
    EXPECT_NE(nullptr, box->GetComponent<CollisionRenderer>());
    ASSERT_NE(nullptr, overlay.frameCounter());
    EXPECT_TRUE(overlay.frameCounter()->activeSelf());

    pressF1();
    scene.Step(2);
    EXPECT_FALSE(overlay.visible());
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(nullptr, box->GetComponent<CollisionRenderer>());
    // The counter's object is kept and only switched off, whereas the contact renderer is removed.
    EXPECT_FALSE(overlay.frameCounter()->activeSelf());
}

TEST(GraphicsUtils, DrawsACopyOfTheHierarchyWithItsPoseReplaced)
{
    DebugScene scene;
    // A cube at (10, 0, 0) with a child cube one unit above it.
    GameObject* root = GameObject::Create("Root");
    root->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    GameObject* child = GameObject::Create("Child", root->transform());
    child->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    for (GameObject* go : {root, child})
    {
        go->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::CUBE);
        auto material = std::make_shared<engine::Material>("Red");
        material->SetColor(Color::red());
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    }
    GameObject* hidden = GameObject::Create("Hidden", root->transform());
    hidden->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::CUBE);
    hidden->AddComponent<engine::MeshRenderer>();
    hidden->SetActive(false);

    // Draws from Update in every frame, because the lines of one frame are gone in the next.
    struct Drawer : engine::Behaviour
    {
        void Update() override
        {
            GraphicsUtils::DrawMeshRecursive(target, {0.0f, 0.0f, 5.0f}, engine::Quaternion::identity(),
                                             Vector3::one(), overriding);
        }
        GameObject* target = nullptr;
        const engine::Material* overriding = nullptr;
    };
    auto* drawer = GameObject::Create("Drawer")->AddComponent<Drawer>();
    // Update uses the target without a null check, so it must be set before the first step.
    drawer->target = root;
    scene.Step();
    // The copy stands at (0, 0, 5): every line within the two cubes there.
    ASSERT_FALSE(Lines().empty());
    for (const DebugDraw::Line& line : Lines())
    {
        for (const Vector3& end : {line.from, line.to})
        {
            EXPECT_NEAR(0.0f, std::abs(end.x), 0.5f + 1e-4f);
            // The root's cube spans -0.5 to 0.5 in height and the child's, one unit up, 0.5 to
            // 1.5. The root's own position, x = 10, must not show up in any line.
            EXPECT_GE(end.y, -0.5f - 1e-4f);
            EXPECT_LE(end.y, 1.5f + 1e-4f);
            EXPECT_NEAR(5.0f, end.z, 0.5f + 1e-4f);
        }
        EXPECT_TRUE(Same(Color::red(), line.color));
    }
    const auto overriding = std::make_shared<engine::Material>("Blue");
    overriding->SetColor(Color::blue());
    // A raw pointer: the shared pointer above keeps the material alive through the step.
    drawer->overriding = overriding.get();
    scene.Step();
    // All lines are blue, so the override wins over the red material of both objects.
    EXPECT_EQ(static_cast<int>(Lines().size()), LinesIn(Color::blue()));
}
