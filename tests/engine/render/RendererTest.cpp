/*
 * Checks renderer components and the render system without a GPU. The component tests read
 * materials, bounds and draw items directly, while the system tests install a fake backend, step
 * the world and inspect what reached Render. World::Step is what moves data from components into a
 * RenderFrame, so a change to the scene shows up only after the next step. A test constructs its
 * world before any object, because GameObject::Create takes no world argument.
 */
#include "engine/render/Renderer.h"

#include "engine/content/Instantiate.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Camera;
using engine::GameObject;
using engine::Material;
using engine::MeshFilter;
using engine::MeshRenderer;
using engine::Near;
using engine::PrimitiveType;
using engine::Quaternion;
using engine::RenderFrame;
using engine::RenderSystem;
using engine::Vector3;

namespace {

std::shared_ptr<Material> MakeMaterial(const char* name, const engine::Color& color)
{
    auto material = std::make_shared<Material>(name);
    material->SetColor(color);
    return material;
}

// With no material given, the slots are left untouched instead of being set to null. The
// difference matters: a renderer without slots draws nothing, while a null slot still yields a
// draw item, as the end of the RenderSystem draw test shows.
MeshRenderer* MakeCube(const char* name, std::shared_ptr<Material> material = nullptr)
{
    GameObject* go = GameObject::Create(name);
    go->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::CUBE);
    auto* renderer = go->AddComponent<MeshRenderer>();
    if (material != nullptr)
        renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

TEST(Renderer, MaterialGivesEachRendererItsOwnCopyOnce)
{
    engine::World world;
    const auto shared = MakeMaterial("Crate", engine::Color::red());
    MeshRenderer* a = MakeCube("A", shared);
    MeshRenderer* b = MakeCube("B", shared);

    // The first material() read puts a copy into the slot, which is why sharedMaterial() returns
    // that same copy afterwards and a second read does not copy again.
    const std::shared_ptr<Material> own = a->material();
    ASSERT_NE(shared, own);
    EXPECT_EQ("Crate (Instance)", own->name());
    EXPECT_EQ(own, a->material());
    EXPECT_EQ(own, a->sharedMaterial());
    // Recolouring the copy must leave the shared material red. Renderer b never called material(),
    // so its slot still points at the shared one.
    own->SetColor(engine::Color::green());
    EXPECT_EQ(engine::Color::red(), shared->color());
    EXPECT_EQ(shared, b->sharedMaterial());

    // Setting a material uses it as given; the next material() read copies it again.
    a->SetSharedMaterial(shared);
    EXPECT_EQ(shared, a->sharedMaterial());
    EXPECT_NE(shared, a->material());
}

TEST(Renderer, MaterialsCopiesEverySlotAndCopiesOfTheObjectShareUntilTheyTakeTheirOwn)
{
    engine::World world;
    const auto first = MakeMaterial("First", engine::Color::red());
    const auto second = MakeMaterial("Second", engine::Color::blue());
    MeshRenderer* renderer = MakeCube("Multi");
    renderer->SetSharedMaterials({first, second});
    const auto& own = renderer->materials();
    ASSERT_EQ(2u, own.size());
    EXPECT_NE(first, own[0]);
    EXPECT_NE(second, own[1]);
    EXPECT_EQ(engine::Color::blue(), own[1]->color());
    // Holds the first copy by value, so the comparisons below do not depend on the referenced
    // list.
    const std::shared_ptr<Material> firstOwn = own[0];

    // Instantiate takes a component and returns the matching component of the cloned object. The
    // clone starts with the same material pointers as its source; its own material() read then
    // splits off another copy, while the source keeps firstOwn.
    auto* copy = engine::Instantiate(renderer);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(firstOwn, copy->sharedMaterial());
    EXPECT_NE(firstOwn, copy->material());
    EXPECT_EQ(firstOwn, renderer->material());
    EXPECT_EQ(PrimitiveType::CUBE, copy->GetComponent<MeshFilter>()->primitive());
}

TEST(MeshRenderer, BoundsFollowTheTransformInWorldSpace)
{
    engine::World world;
    MeshRenderer* renderer = MakeCube("Box");
    engine::Transform* t = renderer->transform();
    t->SetPosition({1, 2, 3});
    t->SetLocalScale({2, 1, 1});
    // A quarter turn about y swaps the x and z extents: a unit cube scaled to (2, 1, 1) measures
    // (1, 1, 2) along the world axes.
    t->SetRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Near({1, 2, 3}, renderer->bounds().center, 1e-5f));
    EXPECT_TRUE(Near({1, 1, 2}, renderer->bounds().size(), 1e-5f));

    // Without a mesh the bounds shrink to zero size but stay at the object's position, not at the
    // world origin.
    renderer->GetComponent<MeshFilter>()->SetPrimitive(PrimitiveType::NONE);
    EXPECT_TRUE(Near({1, 2, 3}, renderer->bounds().center));
    EXPECT_TRUE(Near(Vector3::zero(), renderer->bounds().size()));
}

// Records what the system hands to the backend.
class RecordingBackend : public engine::RenderBackend
{
public:
    explicit RecordingBackend(RenderFrame* out) : m_out(out) {}
    // Copies the whole frame, so a test can inspect it after the step has returned. The next step
    // overwrites it.
    void Render(const RenderFrame& frame) override { *m_out = frame; }

private:
    // Not owned: the frame belongs to the test and must be alive whenever the world is stepped.
    RenderFrame* m_out;
};

TEST(RenderSystem, HandsTheBackendLiveCamerasByDepthAndTheDrawsTheySee)
{
    rendertest::RenderWorld render;
    Camera* front = render.MakeCamera("Front", {0, 0, -10});
    Camera* overlay = render.MakeCamera("Overlay", {0, 0, -10}, {}, "Untagged");
    // The lower depth puts Overlay first in the frame although it was created second. Its mask has
    // just bit 5 set, so it sees layer 5 and not layer 0.
    overlay->SetDepth(-1.0f);
    overlay->SetCullingMask(1u << 5);
    Camera* off = render.MakeCamera("Off", {0, 0, -10}, {}, "Untagged");
    off->SetEnabled(false);

    const auto crate = MakeMaterial("Crate", engine::Color::red());
    // Of the four cubes below only this one may produce a draw item; the others each lack one
    // condition: an enabled renderer, an active object or a material.
    MeshRenderer* shown = MakeCube("Shown", crate);
    shown->gameObject()->SetLayer(5);
    shown->transform()->SetPosition({0, 1, 0});
    MakeCube("Disabled", crate)->SetEnabled(false);
    MakeCube("Inactive", crate)->gameObject()->SetActive(false);
    MakeCube("NoMaterial"); // no slot: nothing to draw
    GameObject* sun = GameObject::Create("Sun");
    // Turning +z by 90 degrees about x points the light straight down, the direction expected in
    // the frame.
    sun->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    auto* light = sun->AddComponent<engine::Light>();
    light->SetColor(engine::Color(1.0f, 0.9f, 0.8f));
    light->SetIntensity(1.5f);

    RenderFrame frame;
    RenderSystem* system = RenderSystem::current();
    ASSERT_NE(nullptr, system);
    system->SetBackend(std::make_unique<RecordingBackend>(&frame));
    render.world.Step(rendertest::DT);

    EXPECT_EQ(1600, frame.width);
    ASSERT_EQ(2u, frame.cameras.size());
    EXPECT_EQ(overlay, frame.cameras[0].camera);
    EXPECT_EQ(front, frame.cameras[1].camera);
    EXPECT_TRUE(frame.cameras[0].Sees(5));
    EXPECT_FALSE(frame.cameras[0].Sees(0));

    ASSERT_EQ(1u, frame.items.size());
    EXPECT_EQ(crate.get(), frame.items[0].material);
    // The item refers to the built-in cube by address, so comparing pointers is enough to identify
    // the mesh.
    EXPECT_EQ(engine::PrimitiveMeshes::Get(PrimitiveType::CUBE).get(), frame.items[0].mesh);
    EXPECT_EQ(5, frame.items[0].layer);
    EXPECT_TRUE(Near({0, 1, 0}, frame.items[0].localToWorld.MultiplyPoint3x4(Vector3::zero())));

    EXPECT_TRUE(frame.light.present);
    EXPECT_TRUE(Near(Vector3::down(), frame.light.direction, 1e-5f));
    EXPECT_FLOAT_EQ(1.5f, frame.light.intensity);

    // A second submesh draws only with a second material.
    const auto mesh = std::make_shared<engine::Mesh>("Two");
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh->SetTriangles({0, 1, 2}, 0);
    // Reuses the three vertices with the winding reversed, so the mesh has two submeshes while the
    // renderer still has one slot.
    mesh->SetTriangles({0, 2, 1}, 1);
    shown->GetComponent<MeshFilter>()->SetSharedMesh(mesh);
    render.world.Step(rendertest::DT);
    EXPECT_EQ(1u, frame.items.size());
    // The number of slots decides how many submeshes draw, not whether a slot is filled: one slot
    // gave one item, two slots give two, and the null travels on as the second item's material.
    shown->SetSharedMaterials({crate, nullptr});
    render.world.Step(rendertest::DT);
    ASSERT_EQ(2u, frame.items.size());
    EXPECT_EQ(1, frame.items[1].submesh);
    EXPECT_EQ(nullptr, frame.items[1].material);
}

} // namespace

namespace {

// Counts what the render phase hands it.
struct CountingBackend : engine::RenderBackend
{
    explicit CountingBackend(bool wants) : wants(wants) {}
    void Render(const engine::RenderFrame& frame) override
    {
        items = frame.items.size();
        ++calls;
    }
    // The system uses this answer to decide whether to build the draw list. With false, Render is
    // still called but receives no items.
    bool WantsFrames() const override { return wants; }

    bool wants;
    size_t items = 0;
    int calls = 0;
};

// Also hands the object back through go, so the caller can destroy its filter or add another.
engine::MeshRenderer* CubeRenderer(engine::GameObject*& go)
{
    go = engine::GameObject::Create("mesh");
    go->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::CUBE);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    // One default material is enough: it gives the renderer the single slot it needs to draw the
    // cube.
    renderer->SetSharedMaterials({std::make_shared<engine::Material>()});
    return renderer;
}

} // namespace

TEST(MeshRenderer, FollowsItsFilterWhenItIsDestroyedReplacedOrAddedLater)
{
    engine::World world;
    engine::GameObject* go = nullptr;
    engine::MeshRenderer* renderer = CubeRenderer(go);
    std::vector<engine::DrawItem> items;
    renderer->AppendDrawItems(items);
    ASSERT_EQ(items.size(), 1u);
    // Kept only as an address to compare with the replacement mesh; it is not dereferenced.
    const engine::Mesh* cube = items[0].mesh;

    // A filter on its way out draws nothing already.
    engine::Object::Destroy(go->GetComponent<engine::MeshFilter>());
    // Cleared before each call, so items from an earlier call cannot be counted again.
    items.clear();
    renderer->AppendDrawItems(items);
    EXPECT_TRUE(items.empty());
    // The step completes the destruction requested above, so the list is checked both while the
    // filter is pending removal and once it is gone.
    world.Step(1.0f / 60.0f);
    items.clear();
    renderer->AppendDrawItems(items);
    EXPECT_TRUE(items.empty());

    // The renderer must find a filter added after itself, not just the one present when it was
    // created.
    go->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::SPHERE);
    items.clear();
    renderer->AppendDrawItems(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NE(items[0].mesh, cube);
}

TEST(RenderSystem, BuildsDrawListsOnlyForBackendsThatDraw)
{
    for (const bool wants : {true, false})
    {
        SCOPED_TRACE(wants);
        // A new world for each pass, so the two cases share neither objects nor backend.
        engine::World world;
        auto backend = std::make_unique<CountingBackend>(wants);
        // Taken before the move, because the render system owns the backend from then on. The
        // pointer is used only while this world exists.
        CountingBackend* counting = backend.get();
        world.System<engine::RenderSystem>().SetBackend(std::move(backend));
        engine::GameObject* go = nullptr;
        CubeRenderer(go);
        world.Step(1.0f / 60.0f);
        EXPECT_EQ(counting->calls, 1); // every frame still reaches the backend
        EXPECT_EQ(counting->items, wants ? 1u : 0u);
    }
}
