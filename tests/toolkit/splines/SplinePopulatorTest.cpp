/*
 * Fills a path with copies of start, end and middle templates and checks their number, placement
 * and reuse. The fixture wires one populator to a straight path; the tests then change the
 * spacing, the ground or the path and look at the resulting instance list. Most call
 * UpdatePopulation themselves, while one relies on the spline's change to trigger it. The expected
 * counts come from one start, one end and a pair of middle copies at each multiple of the spacing
 * along the path.
 */
#include "toolkit/splines/SplinePopulator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/splines/Spline.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

// Builds the same scene afresh for each test. The spacing is left at its default, which the
// expected pairs at 1, 2 and 3 show to be one unit.
class SplinePopulatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_start = GameObject::Create("Start");
        m_end = GameObject::Create("End");
        m_middle = GameObject::Create("Middle");
        // A straight path 3.5 long along x.
        GameObject* path = GameObject::Create("Path");
        m_spline = path->AddComponent<engine::Spline>();
        // A length of 3.5 keeps the last pair, at 3, clear of the end decoration and leaves no
        // doubt about rounding at the end of the path.
        m_spline->SetPoints({{0, 0, 0}, {3.5f, 0, 0}});
        GameObject* go = GameObject::Create("Populator");
        m_populator = go->AddComponent<SplinePopulator>();
        m_populator->SetSpline(m_spline);
        m_populator->SetStartTemplates({m_start});
        m_populator->SetEndTemplates({m_end});
        m_populator->SetMiddleTemplates({m_middle});
    }

    // Counts live copies of one template by the "(Clone)" suffix of their names; a Ref whose
    // object has been destroyed reads as null and is skipped.
    int Count(const std::string& name) const
    {
        int count = 0;
        for (const Ref<GameObject>& instance : m_populator->instances())
            count += instance.Get() != nullptr && instance->name() == name + "(Clone)" ? 1 : 0;
        return count;
    }

    // The objects below live in this world, so the raw pointers are valid only while it exists.
    engine::World world;
    GameObject* m_start = nullptr;
    GameObject* m_end = nullptr;
    GameObject* m_middle = nullptr;
    engine::Spline* m_spline = nullptr;
    SplinePopulator* m_populator = nullptr;
};

} // namespace

TEST_F(SplinePopulatorTest, PlacesStartEndAndPairsOfMiddleDecorations)
{
    m_populator->UpdatePopulation(false);
    // One start, one end, and pairs at d = 1, 2, 3.
    ASSERT_EQ(8, m_populator->instanceCount());
    EXPECT_EQ(1, Count("Start"));
    EXPECT_EQ(1, Count("End"));
    EXPECT_EQ(6, Count("Middle"));
    // The list order matters here: start at 0, end at 1, then the middle copies pair by pair.
    const auto& instances = m_populator->instances();
    EXPECT_NEAR(3.5f, instances[1]->transform()->position().x, 1e-3f);
    // The first of a pair one unit to the side, looking back along the path.
    const engine::Transform* side = instances[2]->transform();
    EXPECT_NEAR(1.0f, side->position().x, 1e-3f);
    EXPECT_NEAR(1.0f, std::abs(side->position().z), 1e-3f);
    EXPECT_NEAR(-1.0f, side->forward().x, 1e-3f);
    // The two of a pair stand on opposite sides of the path, so their z values cancel out.
    EXPECT_NEAR(-side->position().z, instances[3]->transform()->position().z, 1e-3f);
}

TEST_F(SplinePopulatorTest, ReusesInstancesAndDropsTheSurplus)
{
    m_populator->UpdatePopulation(false);
    // Instance ids, not addresses: a new object may take the address of one just destroyed.
    const int first = m_populator->instances()[0]->GetInstanceID();
    // Only one multiple of 2 fits in 3.5, so the count falls from 8 to 1 + 1 + 2 = 4 and the other
    // four instances must go.
    m_populator->SetSpacing(2.0f);
    m_populator->UpdatePopulation(false);
    // Start, end and one pair at d = 2.
    EXPECT_EQ(4, m_populator->instanceCount());
    // The list itself has to shrink, not merely hold null references for the dropped copies.
    EXPECT_EQ(4u, m_populator->instances().size());
    EXPECT_EQ(first, m_populator->instances()[0]->GetInstanceID());
    // Passing true rebuilds from scratch, so even the start decoration gets a new id; passing
    // false above kept it.
    m_populator->UpdatePopulation(true);
    EXPECT_NE(first, m_populator->instances()[0]->GetInstanceID());
}

TEST_F(SplinePopulatorTest, ASpacingOfZeroOrLessPlacesNoMiddleDecoration)
{
    // Stepping along the path by such a spacing would never reach its end, so the middle copies
    // are left out and just start and end remain.
    for (const float spacing : {0.0f, -1.0f})
    {
        m_populator->SetSpacing(spacing);
        m_populator->UpdatePopulation(false);
        EXPECT_EQ(2, m_populator->instanceCount());
    }
}

TEST_F(SplinePopulatorTest, InstancesAreSetOnTheGroundBelow)
{
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -3, 0});
    // The box is 1 high and centred at y = -3, so its top is at -3 + 0.5 = -2.5, the height
    // expected of the instances.
    ground->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
    m_populator->UpdatePopulation(false);
    for (const Ref<GameObject>& instance : m_populator->instances())
    {
        EXPECT_NEAR(-2.5f, instance->transform()->position().y, 1e-3f);
        EXPECT_TRUE(instance->activeSelf());
    }
}

TEST_F(SplinePopulatorTest, RunsAgainWhenTheSplineChanges)
{
    // No call to UpdatePopulation here: setting the points alone must repopulate, giving 2 + 5 * 2
    // = 12.
    m_spline->SetPoints({{0, 0, 0}, {5.5f, 0, 0}});
    // Start, end, pairs at 1..5.
    EXPECT_EQ(12, m_populator->instanceCount());
}

TEST_F(SplinePopulatorTest, AVeryFineSpacingStopsAtTheInstanceLimit)
{
    engine::LogCapture log;
    // 3.5 / 0.0001 asks for about 35000 pairs, far more than the limit allows.
    m_populator->SetSpacing(1e-4f);
    m_populator->UpdatePopulation(false);
    EXPECT_LE(m_populator->instanceCount(), SplinePopulator::MAX_INSTANCES);
    // Middle copies come in pairs, so the total may stop one short: 9999 and 10000 both pass.
    EXPECT_GT(m_populator->instanceCount(), SplinePopulator::MAX_INSTANCES - 2);
    EXPECT_TRUE(log.Contains("Spline populator stopped at 10000 instances"));
}
