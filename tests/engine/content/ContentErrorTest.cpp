/*
 * Loads broken content and checks that each failure arrives as a ContentError and leaves nothing
 * behind. The scene cases share one parameterized test fed by a table: it queues a scene, flushes
 * so that the load really runs, and compares the exception with the table row. Leftovers show up
 * in the process-wide Probe count, compared with its value before the load, and in the call log,
 * which must still be empty. The other tests reach the same error without a scene, through an
 * asset, a prefab and the build list.
 */
#include "engine/content/ContentError.h"

#include "engine/content/ContentFixture.h"
#include "engine/content/Resources.h"

#include <gtest/gtest.h>

namespace contenttest {
namespace {

struct BrokenCase
{
    // Also becomes the test name suffix, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* scene;
    // Relative to the fixture folder.
    const char* file;
    // Errors in the text are placed by line and column, errors in well-formed content by a slash
    // path with zero-based indexes: /objects/1/id is the id of the second object.
    const char* location;
    const char* problem; // a part of the problem text
};

// Each scene starts with a valid object carrying a Probe, so a half load
// would leave an object or a callback behind.
const BrokenCase BROKEN_CASES[] = {
    // The parser stops after the unexpected token: "components" ends in column 37.
    {"BadSyntax", "scenes/BadSyntax.json", "line 3, column 37", "malformed JSON"},
    {"NonObjectRoot", "scenes/NonObjectRoot.json", "", "expected {\"objects\": [...]}"},
    {"UnknownKey", "scenes/UnknownKey.json", "/objects/1/actve", "unknown key \"actve\""},
    {"UnknownComponent", "scenes/UnknownComponent.json", "/objects/1/components/0/type",
     "unknown component type \"ContentTest::Nobody\""},
    {"UnknownField", "scenes/UnknownField.json", "/objects/0/components/1/fields/m_sped",
     "ContentTest::Kinds has no field \"m_sped\""},
    {"WrongFieldType", "scenes/WrongFieldType.json", "/objects/0/components/1/fields/m_speed",
     "expected a number, got \"fast\""},
    {"FloatOutOfRange", "scenes/FloatOutOfRange.json", "/objects/0/components/1/fields/m_speed",
     "out of range for a float"},
    {"DanglingRef", "scenes/DanglingRef.json", "/objects/1/components/0/fields/m_object/ref",
     "no object or component with id 99"},
    {"RefToWrongType", "scenes/RefToWrongType.json", "/objects/1/components/0/fields/m_kinds",
     "has no ContentTest::Kinds component"},
    {"DuplicateId", "scenes/DuplicateId.json", "/objects/1/id", "id 1 is already used at /objects/0"},
    {"MissingPrefab", "scenes/MissingPrefab.json", "/objects/1/prefab", "no prefab \"Prefabs/Nowhere\""},
    {"BrokenPrefab", "resources/Prefabs/Broken.json", "/objects/0/components/1/fields/m_count",
     "expected an integer, got 1.5"},
    {"BadEnumName", "scenes/BadEnumName.json", "/objects/0/components/1/fields/m_mood",
     "\"FURIOUS\" is not a value of"},
    {"EnumByNumber", "scenes/EnumByNumber.json", "/objects/0/components/1/fields/m_mood", "by name"},
    {"PrefabPathClimbsOut", "scenes/PrefabPathClimbsOut.json", "/objects/1/prefab", "is not a resource path"},
    {"AbsoluteAssetPath", "scenes/AbsoluteAssetPath.json", "/objects/1/components/0/fields/m_tuning/asset",
     "is not a resource path"},
};

// WithParamInterface rather than TestWithParam, because ContentTest already derives from
// ::testing::Test and a second Test base would be ambiguous.
class BrokenContentTest : public ContentTest, public ::testing::WithParamInterface<BrokenCase>
{
protected:
    BrokenContentTest() : ContentTest("broken") {}
};

TEST_P(BrokenContentTest, ErrorNamesFileLocationAndProblemAndNothingHalfLoads)
{
    const BrokenCase& c = GetParam();
    const int scenesBefore = scenes().sceneCount();
    // Not assumed to be zero, since templates count as live probes too.
    const int probesBefore = LiveProbes();

    scenes().LoadScene(c.scene, engine::LoadSceneMode::ADDITIVE);
    try
    {
        // The queued load runs here, so this is the call that has to throw. FAIL returns from the
        // test and skips the checks below.
        scenes().FlushPending();
        FAIL() << "no ContentError";
    } catch (const engine::ContentError& e)
    {
        // The file at fault can differ from the scene asked for: the BrokenPrefab row expects
        // resources/Prefabs/Broken.json.
        EXPECT_EQ(e.file(), FixtureDir("broken") + "/" + c.file);
        EXPECT_EQ(e.location(), c.location);
        EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.problem();
        const std::string what = e.what();
        EXPECT_NE(what.find(c.file), std::string::npos) << what;
        EXPECT_NE(what.find(c.location), std::string::npos) << what;
        EXPECT_NE(what.find(e.problem()), std::string::npos) << what;
    }
    EXPECT_FALSE(scenes().IsLoaded(c.scene));
    EXPECT_EQ(scenes().sceneCount(), scenesBefore);
    EXPECT_EQ(LiveProbes(), probesBefore);
    // The fixture's constructor emptied the log, so a single Awake or OnDestroy from the valid
    // first object would show here.
    EXPECT_TRUE(Calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenContentTest, ::testing::ValuesIn(BROKEN_CASES),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.scene; });

TEST(BrokenResource, ABrokenAssetIsAnErrorEveryTimeItIsLoaded)
{
    engine::World world;
    engine::ContentDatabase::Mount(world, FixtureDir("broken"));
    // The second round catches a failed load that was cached as if it had succeeded.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        try
        {
            engine::Resources::Load<Tuning>("Tuning/WrongType");
            FAIL() << "no ContentError";
        } catch (const engine::ContentError& e)
        {
            EXPECT_EQ(e.file(), FixtureDir("broken") + "/resources/Tuning/WrongType.json");
            EXPECT_EQ(e.location(), "/fields/m_speed");
            EXPECT_NE(e.problem().find("expected a number"), std::string::npos) << e.problem();
        }
    }
}

TEST(BrokenResource, ABrokenPrefabLeavesNoObjectsAndIsNotCached)
{
    engine::World world;
    engine::ContentDatabase::Mount(world, FixtureDir("broken"));
    const int probesBefore = LiveProbes();
    EXPECT_THROW(engine::Resources::Load<engine::GameObject>("Prefabs/Broken"), engine::ContentError);
    EXPECT_EQ(LiveProbes(), probesBefore);
    // Has to fail again: a half-built template kept from the first try would come back without a
    // throw.
    EXPECT_THROW(engine::Resources::Load<engine::GameObject>("Prefabs/Broken"), engine::ContentError);
}

TEST(BrokenBuildList, ASceneNameThatClimbsOutIsAnError)
{
    try
    {
        // The constructor itself has to throw, so no Mount or scene load is needed.
        engine::ContentDatabase content(FixtureDir("escape/badbuild"));
        FAIL() << "no ContentError";
    } catch (const engine::ContentError& e)
    {
        EXPECT_EQ(e.location(), "/scenes/1");
        EXPECT_NE(e.problem().find("scene name"), std::string::npos) << e.problem();
    }
}

} // namespace
} // namespace contenttest
