// FlowData.LoseWhenOutOfProps on the shipped first stage: with no prop left
// to throw and counted soldiers standing, the game is over a second later.

#include "game/props/PropSupply.h"

#include "../flow/FlowFixture.h"
#include "game/ConfigParams.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameManager.h"
#include "game/props/ThrowableObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Grondal::Gameplay::ThrowableObject;

struct SupplyCase
{
    const char* name;
    bool loseWhenOutOfProps;
    // Props of the stage left unexploded.
    size_t propsLeft;
    bool gameOver;
};

class PropSupplyTest : public flowtest::MainSceneTest, public ::testing::WithParamInterface<SupplyCase>
{
protected:
    void SetUp() override
    {
        flowtest::MainSceneTest::SetUp();
        m_shipped = ConfigParams::Instance()->FlowData.LoseWhenOutOfProps;
    }
    void TearDown() override
    {
        ConfigParams::Instance()->FlowData.LoseWhenOutOfProps = m_shipped;
        flowtest::MainSceneTest::TearDown();
    }
    bool m_shipped = false;
};

TEST_P(PropSupplyTest, WithNoPropLeftAndSoldiersStandingTheGameIsOverASecondLater)
{
    const SupplyCase& c = GetParam();
    ConfigParams::Instance()->FlowData.LoseWhenOutOfProps = c.loseWhenOutOfProps;
    Step(3);
    GameManager::Instance()->StartGame();
    Step();
    std::vector<ThrowableObject*> props;
    engine::GameObject::Find("Level1-Stage1")->GetComponentsInChildren(props);
    ASSERT_GT(props.size(), c.propsLeft);
    // Burst where they stand: no soldier is struck.
    for (size_t i = c.propsLeft; i < props.size(); ++i)
        props[i]->Explode();
    Step(50); // under a second
    EXPECT_EQ(std::count(m_hub.lines().begin(), m_hub.lines().end(), "GameOver"), 0);
    Step(20);
    EXPECT_EQ(std::count(m_hub.lines().begin(), m_hub.lines().end(), "GameOver"), c.gameOver ? 1 : 0);
    Step(120);
    EXPECT_EQ(std::count(m_hub.lines().begin(), m_hub.lines().end(), "GameOver"), c.gameOver ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Stage, PropSupplyTest,
                         ::testing::Values(SupplyCase{"AllPropsGone", true, 0, true},
                                           SupplyCase{"OnePropLeft", true, 1, false},
                                           SupplyCase{"SwitchOff", false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last prop's strike clears the stage: that is a win, not a loss.
TEST_F(PropSupplyTest, TheLastPropClearingTheStageIsNoLoss)
{
    ConfigParams::Instance()->FlowData.LoseWhenOutOfProps = true;
    // A cleared stage restarts, so the clear shows as one RestartedGame.
    ConfigParams::Instance()->FlowData.ShowResultScreens = false;
    Step(3);
    GameManager::Instance()->StartGame();
    Step();
    std::vector<ThrowableObject*> props;
    engine::GameObject::Find("Level1-Stage1")->GetComponentsInChildren(props);
    for (size_t i = 1; i < props.size(); ++i)
        props[i]->Explode();
    // The last one bursts as the last counted soldiers fall.
    std::vector<Grondal::Gameplay::Enemy*> soldiers;
    engine::GameObject::Find("Level1-Stage1")->GetComponentsInChildren(soldiers);
    props[0]->Explode();
    for (Grondal::Gameplay::Enemy* soldier : soldiers)
    {
        if (!soldier->IsDead())
            soldier->OnHit();
    }
    Step(120);
    EXPECT_EQ(std::count(m_hub.lines().begin(), m_hub.lines().end(), "GameOver"), 0);
    EXPECT_EQ(std::count(m_hub.lines().begin(), m_hub.lines().end(), "RestartedGame"), 1);
}

} // namespace
