/*
 * Loads prefabs and data assets by path through Resources::Load and checks what comes back, what
 * is cached and what is refused. Each test runs on a fixture content folder; PathSafetyTest picks
 * one with a sibling folder beside it, so a path that climbed out would reach a real file. A
 * resource that is missing or of another kind gives a silent null, a bad path gives null plus a
 * log entry, and BuildScene throws ContentError for a bad scene name.
 */
#include "engine/content/Resources.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentFixture.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace contenttest {
namespace {

using engine::GameObject;
using engine::Resources;

using ResourcesTest = ContentTest;

TEST_F(ResourcesTest, LoadsAPrefabByResourcePath)
{
    // content/resources/Prefabs/Screens/Screen-StartScreen.json
    GameObject* screen = Resources::Load<GameObject>("Prefabs/Screens/Screen-StartScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->name(), "Screen-StartScreen");
    // A template: in no scene, never alive.
    EXPECT_TRUE(screen->isDormant());
    EXPECT_EQ(screen->scene(), nullptr);
    EXPECT_TRUE(Calls().empty());

    // Asking for a component type gives the one on the same cached template, so both loads share
    // one object.
    Probe* probe = Resources::Load<Probe>("Prefabs/Screens/Screen-StartScreen");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->gameObject(), screen);
    EXPECT_EQ(probe->m_label, "screen");
}

TEST_F(ResourcesTest, LoadsADataAssetWithItsFieldsAndName)
{
    std::shared_ptr<Tuning> tuning = Resources::Load<Tuning>("Tuning/Fast");
    ASSERT_NE(tuning, nullptr);
    EXPECT_FLOAT_EQ(tuning->m_speed, 7.5f);
    EXPECT_EQ(tuning->m_ease, engine::Ease::IN_OUT_SINE);
    EXPECT_EQ(tuning->m_names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(tuning->name(), "Fast");
    EXPECT_EQ(tuning->m_enableCount, 1);
}

TEST_F(ResourcesTest, LoadsAreCached)
{
    GameObject* prefab = Resources::Load<GameObject>("Prefabs/Crate");
    std::shared_ptr<Tuning> tuning = Resources::Load<Tuning>("Tuning/Fast");
    // Taken after the first loads, so a higher count later could only come from the repeated
    // loads.
    const int probes = LiveProbes();
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Crate"), prefab);
    EXPECT_EQ(Resources::Load<Tuning>("Tuning/Fast"), tuning);
    // Nothing was built again.
    EXPECT_EQ(LiveProbes(), probes);
    EXPECT_EQ(tuning->m_enableCount, 1);
}

TEST_F(ResourcesTest, AMissOrAnotherKindOfResourceIsNoneAndSilent)
{
    engine::LogCapture log;
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Nowhere"), nullptr);
    EXPECT_EQ(Resources::Load<Tuning>("Tuning/Nowhere"), nullptr);
    // Present, but not what was asked for.
    EXPECT_EQ(Resources::Load<Tuning>("Prefabs/Crate"), nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Tuning/Fast"), nullptr);
    EXPECT_EQ(Resources::Load<Kinds>("Prefabs/Crate"), nullptr);
    // A folder is no resource.
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs"), nullptr);
    EXPECT_TRUE(log.entries().empty());
}

// content/ and outside/ sit side by side; outside/ holds a valid asset and
// scene that no path may reach.
class PathSafetyTest : public ContentTest
{
protected:
    PathSafetyTest() : ContentTest("escape/content") {}
};

TEST_F(PathSafetyTest, ResourcePathsCannotLeaveTheContentFolder)
{
    // The control case: a plain name loads here, so the nulls below come from the path and not
    // from a missing fixture.
    ASSERT_NE(Resources::Load<Tuning>("Inside"), nullptr);
    const std::string outside = FixtureDir("escape/outside/Secret");
    // From content/resources, "../../outside/Secret" climbs to content, then to escape, and lands
    // in outside. "./Inside" and "Inside/" are refused although the plain name exists. The string
    // with a zero byte needs its explicit length of 7, or the constructor would stop at "Ins".
    for (const std::string& path :
         {std::string("../../outside/Secret"), std::string("Deeper/../../../outside/Secret"), outside,
          std::string("..\\..\\outside\\Secret"), std::string("./Inside"), std::string("Inside/"),
          std::string("Ins\0ide", 7), std::string("")})
    {
        SCOPED_TRACE(path);
        // A fresh capture for each path, so the two entries expected are one for each Load below.
        engine::LogCapture log;
        EXPECT_EQ(Resources::Load<Tuning>(path), nullptr);
        EXPECT_EQ(Resources::Load<GameObject>(path), nullptr);
        // Refused as a bad path (a bug in the caller), unlike a silent miss.
        EXPECT_EQ(log.entries().size(), 2u);
    }
}

TEST_F(PathSafetyTest, SceneNamesCannotLeaveTheContentFolder)
{
    // Not in the build list: refused before any file is touched.
    {
        engine::LogCapture log;
        EXPECT_EQ(scenes().LoadScene("../../outside/SecretScene"), nullptr);
        EXPECT_TRUE(log.Contains("not in the build list"));
    }

    // One scene serves both names, which works because a refused build leaves it without roots.
    engine::Scene* scene = scenes().CreateScene("Target");
    for (const std::string& name :
         {std::string("../../outside/SecretScene"), FixtureDir("escape/outside/SecretScene")})
    {
        SCOPED_TRACE(name);
        try
        {
            // Called directly, so the build list that stopped LoadScene above plays no part and
            // the name check has to refuse by itself.
            m_content->BuildScene(*scene, name);
            FAIL() << "no ContentError";
        } catch (const engine::ContentError& e)
        {
            EXPECT_NE(e.problem().find("is not a scene name"), std::string::npos) << e.problem();
        }
        EXPECT_EQ(scene->rootCount(), 0);
        EXPECT_EQ(LiveProbes(), 0);
    }
}

} // namespace
} // namespace contenttest
