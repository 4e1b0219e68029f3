/*
 * Mounts the fixture's content and checks what building a scene from it produces: object trees,
 * transforms, component fields, references, prefab copies and the order of lifecycle calls.
 * Several tests load the Level scene and pick out its roots by name, so their expected values
 * mirror that scene's data and the two have to change together. The lifecycle test goes through
 * the scene manager and steps frames itself, because it checks when calls happen, reading them
 * from a shared log that it clears between phases. The last test calls BuildScene directly on an
 * empty scene.
 */
#include "engine/content/ContentFixture.h"

#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/core/LifecycleRecorder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace contenttest {
namespace {

using coretest::CallLog;
using coretest::Count;
using coretest::Only;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Each axis gets its own tolerance, since positions that pass through a rotation pick up rounding
// from sines and cosines.
void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Same rotation: |dot| = 1 (q and -q are one rotation).
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected)
{
    EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, 1e-5f);
}

using ContentDatabaseTest = ContentTest;

TEST_F(ContentDatabaseTest, BuildListComesFromBuildJson)
{
    // The vectors are compared element by element, so the order of the list counts as well as its
    // contents.
    EXPECT_EQ(m_content->buildList(), (std::vector<std::string>{"Level", "Copying"}));
    EXPECT_TRUE(scenes().CanLoad("Level"));
    EXPECT_FALSE(scenes().CanLoad("Nowhere"));
}

// Uses its own world instead of the fixture, whose content is already mounted. Mounting a folder
// that is not there must succeed and give an empty list, not throw.
TEST(ContentDatabaseBuildList, AMissingBuildJsonIsAnEmptyList)
{
    engine::World world;
    engine::ContentDatabase& content = engine::ContentDatabase::Mount(world, FixtureDir("no-such-folder"));
    EXPECT_TRUE(content.buildList().empty());
}

TEST_F(ContentDatabaseTest, SceneBuildsHierarchyNamesTagsLayersAndActiveFlags)
{
    engine::Scene* level = Load("Level");
    ASSERT_NE(level, nullptr);

    // Inactive roots are listed too: the second Crate appears here although its active flag is
    // off, as checked at the end of this test.
    std::vector<std::string> roots;
    for (GameObject* root : level->GetRootGameObjects())
        roots.push_back(root->name());
    // The second instance of Crate keeps the template's name; the first was renamed.
    EXPECT_EQ(roots, (std::vector<std::string>{"Arena", "Kinds", "Links", "Crate A", "Crate"}));

    GameObject* arena = Root(level, "Arena");
    EXPECT_EQ(arena->tag(), "Obstacle");
    EXPECT_EQ(arena->layer(), 8);
    ASSERT_EQ(arena->transform()->childCount(), 2);
    EXPECT_EQ(arena->transform()->GetChild(0)->gameObject()->name(), "Gate");
    EXPECT_EQ(arena->transform()->GetChild(1)->gameObject()->name(), "Sleeper");
    EXPECT_EQ(Root(level, "Kinds")->tag(), "Untagged");
    EXPECT_EQ(Root(level, "Kinds")->layer(), 0);

    GameObject* sleeper = arena->transform()->Find("Sleeper")->gameObject();
    // Find accepts a path with slashes and also reaches objects in an inactive branch.
    GameObject* dreamer = arena->transform()->Find("Sleeper/Dreamer")->gameObject();
    EXPECT_FALSE(sleeper->activeSelf());
    EXPECT_TRUE(dreamer->activeSelf());
    // Dreamer's own flag is on, but its parent Sleeper is off, and an object counts as active in
    // the hierarchy only if its ancestors are active too.
    EXPECT_FALSE(dreamer->activeInHierarchy());
    EXPECT_TRUE(arena->activeInHierarchy());
    EXPECT_FALSE(Root(level, "Crate")->activeSelf());
}

TEST_F(ContentDatabaseTest, TransformsReadEulerAndQuaternionForms)
{
    engine::Scene* level = Load("Level");
    engine::Transform* arena = Root(level, "Arena")->transform();
    ExpectNear(arena->localPosition(), Vector3(1, 2, 3));
    ExpectSameRotation(arena->localRotation(), Quaternion::Euler(0, 90, 0));
    ExpectNear(arena->localScale(), Vector3(2, 2, 2));

    // [0, 0, 1, 1] is normalised to a quarter turn about z.
    engine::Transform* gate = arena->Find("Gate");
    ExpectSameRotation(gate->localRotation(), Quaternion::Euler(0, 0, 90));
    // The dot of a quaternion with itself is its squared length. The raw [0, 0, 1, 1] has 2, and
    // dividing by the square root of 2 gives about (0, 0, 0.7071, 0.7071), the sine and cosine of
    // 45 degrees, which is half of the 90 degree turn.
    EXPECT_NEAR(Quaternion::Dot(gate->localRotation(), gate->localRotation()), 1.0f, 1e-6f);
    // World position: (0, 0, 1) scaled by 2, yawed 90 degrees (+z turns to +x), moved by (1, 2, 3).
    ExpectNear(gate->position(), Vector3(3, 2, 3));

    ExpectSameRotation(arena->Find("Sleeper")->localRotation(), Quaternion::Euler(90, 0, 0));
    ExpectNear(arena->Find("Sleeper")->localScale(), Vector3(1, 1, 1));
}

TEST_F(ContentDatabaseTest, ComponentFieldsOfEveryValueKind)
{
    engine::Scene* level = Load("Level");
    GameObject* holder = Root(level, "Kinds");
    const Kinds* k = holder->GetComponent<Kinds>();
    ASSERT_NE(k, nullptr);

    EXPECT_TRUE(k->m_flag);
    EXPECT_EQ(k->m_count, -42);
    // Too large for 32 bits, so a reader that went through a 32-bit integer would lose the value.
    EXPECT_EQ(k->m_big, 9000000000LL);
    // The largest unsigned 32-bit value, which a signed 32-bit integer cannot hold.
    EXPECT_EQ(k->m_mask, 4294967295u);
    EXPECT_FLOAT_EQ(k->m_speed, 2.5f);
    // Passing through a float on the way would give about 0.1000000015 and fail this check.
    EXPECT_DOUBLE_EQ(k->m_precise, 0.1);
    EXPECT_EQ(k->m_title, "Hello");
    EXPECT_EQ(k->m_offset, engine::Vector2(1.5f, -2.0f));
    EXPECT_EQ(k->m_direction, Vector3(0, 1, 0));
    EXPECT_EQ(k->m_plane, engine::Vector4(1, 2, 3, 4));
    EXPECT_EQ(k->m_cell, engine::Vector2Int(3, -4));
    EXPECT_EQ(k->m_voxel, engine::Vector3Int(1, 2, 3));
    ExpectSameRotation(k->m_turn, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(k->m_raw, Quaternion(0, 0, 0, 1));
    // Three channels: alpha is 1. "#FF000080": alpha 0x80 / 255.
    EXPECT_FLOAT_EQ(k->m_tint.g, 0.5f);
    EXPECT_FLOAT_EQ(k->m_tint.a, 1.0f);
    EXPECT_FLOAT_EQ(k->m_glow.r, 1.0f);
    EXPECT_FLOAT_EQ(k->m_glow.g, 0.0f);
    EXPECT_NEAR(k->m_glow.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(k->m_area.y, 1.0f);
    EXPECT_FLOAT_EQ(k->m_area.width, 10.0f);
    EXPECT_FLOAT_EQ(k->m_area.height, 5.0f);
    // Asserted rather than expected, because the lines below index the second key and must not run
    // on a shorter curve.
    ASSERT_EQ(k->m_curve.length(), 2);
    EXPECT_FLOAT_EQ(k->m_curve.keys()[1].value, 2.0f);
    EXPECT_FLOAT_EQ(k->m_curve.keys()[1].inTangent, 0.5f);
    EXPECT_EQ(k->m_mood, Mood::ANGRY);
    EXPECT_EQ(k->m_slot, Slot::SPARE);
    EXPECT_EQ(k->m_ease, engine::Ease::OUT_BACK);
    EXPECT_EQ(k->m_weights, (std::vector<float>{0.5f, 1.0f, 2.0f}));
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so
    // this list kind is worth a check apart from the float and string lists.
    EXPECT_EQ(k->m_switches, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(k->m_tags, (std::vector<std::string>{"Enemy", "Rocket"}));
    EXPECT_EQ(k->m_route.m_label, "loop");
    ASSERT_EQ(k->m_route.m_points.size(), 2u);
    EXPECT_EQ(k->m_route.m_points[0].m_position, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(k->m_route.m_points[0].m_wait, 0.5f);
    // An empty record keeps its defaults; so does a field the file leaves out.
    EXPECT_FLOAT_EQ(k->m_route.m_points[1].m_wait, 0.0f);
    EXPECT_FLOAT_EQ(k->m_untouched, 3.0f);

    // GetComponent returns a disabled component as well, so the enabled flag from the content can
    // be read here.
    const Probe* off = holder->GetComponent<Probe>();
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->enabled());
}

TEST_F(ContentDatabaseTest, ReferencesResolveByLocalIdAndAssetPath)
{
    engine::Scene* level = Load("Level");
    GameObject* arena = Root(level, "Arena");
    GameObject* gate = arena->transform()->Find("Gate")->gameObject();
    GameObject* sleeper = arena->transform()->Find("Sleeper")->gameObject();
    const Links* links = Root(level, "Links")->GetComponent<Links>();
    ASSERT_NE(links, nullptr);

    // These checks compare pointers, so an equal looking copy or another object of the same name
    // would not pass.
    EXPECT_EQ(links->m_object.Get(), gate);
    // An object id read into a Transform or component reference gives that object's one.
    EXPECT_EQ(links->m_transform.Get(), arena->transform());
    EXPECT_EQ(links->m_kinds.Get(), Root(level, "Kinds")->GetComponent<Kinds>());
    // A component id gives that component.
    EXPECT_EQ(links->m_probe.Get(), arena->GetComponent<Probe>());
    // An id defined further down the file.
    EXPECT_EQ(links->m_later.Get(), Root(level, "Crate"));
    ASSERT_EQ(links->m_list.size(), 3u);
    EXPECT_EQ(links->m_list[0].Get(), arena);
    // A null entry keeps its slot. If it were dropped, sleeper would move to index 1 and the size
    // would be 2.
    EXPECT_EQ(links->m_list[1].Get(), nullptr);
    EXPECT_EQ(links->m_list[2].Get(), sleeper);
    ASSERT_EQ(links->m_route.m_points.size(), 1u);
    EXPECT_EQ(links->m_route.m_points[0].m_marker.Get(), gate);
    EXPECT_EQ(links->m_outside.Get(), nullptr);

    // Assets and prefabs are the shared, cached ones.
    ASSERT_NE(links->m_tuning, nullptr);
    // Pointer equality shows that the scene field and a later Load by path share one asset, so a
    // change made through either is seen by both.
    EXPECT_EQ(links->m_tuning, engine::Resources::Load<Tuning>("Tuning/Fast"));
    EXPECT_EQ(links->m_prefab.Get(), engine::Resources::Load<GameObject>("Prefabs/Crate"));
}

TEST_F(ContentDatabaseTest, PrefabInstancesCopyTheTemplateAndApplyOverrides)
{
    engine::Scene* level = Load("Level");
    // Both are instances of one prefab. The first overrides the label and the second does not,
    // which makes the second the control for the checks below.
    GameObject* first = Root(level, "Crate A");
    GameObject* second = Root(level, "Crate");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    // Copied from the template: tag, layer, children, component fields.
    EXPECT_EQ(first->tag(), "Object");
    EXPECT_EQ(first->layer(), 3);
    ASSERT_NE(first->transform()->Find("Lid"), nullptr);
    ExpectNear(first->transform()->Find("Lid")->localPosition(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(first->transform()->Find("Lid")->gameObject()->GetComponent<Probe>()->m_label, "lid");
    // Instance values and overrides win.
    ExpectNear(first->transform()->localPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(first->GetComponent<Probe>()->m_label, "crateA");
    EXPECT_EQ(second->GetComponent<Probe>()->m_label, "crate");
    // The override must go to the instance alone. Had it been written to the shared template, this
    // label would read crateA.
    EXPECT_EQ(engine::Resources::Load<Probe>("Prefabs/Crate")->m_label, "crate");

    // References inside the template point into each instance's own copy.
    for (GameObject* instance : {first, second})
    {
        const Links* links = instance->GetComponent<Links>();
        // A plain copy of the field would leave both instances pointing at the template's Lid.
        // Comparing with the Lid found under each instance shows that the reference was redirected
        // during the copy.
        EXPECT_EQ(links->m_object.Get(), instance->transform()->Find("Lid")->gameObject());
        EXPECT_EQ(links->m_probe.Get(), instance->GetComponent<Probe>());
    }
}

TEST_F(ContentDatabaseTest, SceneLoadRunsAwakeAndOnEnableThenStartInTheNextFrame)
{
    // Only requests the load. No object exists until the step below reaches its end, which is why
    // the first log holds Awake and OnEnable calls but no Start or Update.
    scenes().LoadScene("Level", engine::LoadSceneMode::ADDITIVE);
    // The load completes at the end of this frame; its objects miss its updates.
    m_world.Step(DT);
    // Tree order; inactive objects and disabled components get no OnEnable;
    // a disabled component on an active object still wakes. Templates stay asleep.
    EXPECT_EQ(Calls(), (CallLog{"arena.Awake", "arena.OnEnable", "gate.Awake", "gate.OnEnable", "off.Awake",
                                "crateA.Awake", "crateA.OnEnable", "lid.Awake", "lid.OnEnable"}));

    // Emptied so that the next comparison covers one frame alone. In that frame every Start comes
    // before the first Update, and the disabled component gets neither.
    Calls().clear();
    m_world.Step(DT);
    EXPECT_EQ(Calls(), (CallLog{"arena.Start", "gate.Start", "crateA.Start", "lid.Start", "arena.Update",
                                "gate.Update", "crateA.Update", "lid.Update"}));

    // The inactive branch wakes when activated, and starts in the frame after.
    Calls().clear();
    GameObject* sleeper =
        Root(scenes().GetSceneByName("Level"), "Arena")->transform()->Find("Sleeper")->gameObject();
    // The calls run inside SetActive, so the log is complete before any further step. Sleeper
    // finishes both of its calls before its child Dreamer wakes.
    sleeper->SetActive(true);
    EXPECT_EQ(Calls(), (CallLog{"sleeper.Awake", "sleeper.OnEnable", "dreamer.Awake", "dreamer.OnEnable"}));
    Calls().clear();
    m_world.Step(DT);
    // Filtered to Start, since the objects that were already running also log their updates in
    // this frame. The parent still comes before the child.
    EXPECT_EQ(Only(Calls(), "Start"), (CallLog{"sleeper.Start", "dreamer.Start"}));
    // The template and the inactive second instance both carry the label crate, so neither of them
    // may appear as waking.
    EXPECT_EQ(Count(Calls(), "crate.Awake"), 0u);
}

TEST_F(ContentDatabaseTest, BuildSceneRejectsANameThatIsNotAResourcePath)
{
    // Starts with no roots, which makes a count of zero after each failed call meaningful.
    engine::Scene* scene = scenes().CreateScene("Target");
    // A parent step at the front, a leading slash, a parent step in the middle and an empty name.
    // The third would reduce to plain "Level" if resolved, yet it is refused as well, so the text
    // itself must be a proper resource path.
    for (const char* name : {"../Level", "/Level", "scenes/../Level", ""})
    {
        SCOPED_TRACE(name);
        EXPECT_THROW(m_content->BuildScene(*scene, name), engine::ContentError);
        // The name is refused before anything is built, so a failed call leaves no partial scene
        // behind.
        EXPECT_EQ(scene->rootCount(), 0);
    }
    // The same scene object still accepts a valid name after the four failures. Five roots match
    // the list in the hierarchy test.
    m_content->BuildScene(*scene, "Level");
    EXPECT_EQ(scene->rootCount(), 5);
}

} // namespace
} // namespace contenttest
