// The shipped stages as a whole game: how hard each stage is for players
// who play it two ways, difficulty rising from level to level, and what the
// binary's trace cannot show of the first stage's loop.

#include "game/stages/StageFixture.h"

namespace {

using namespace stagetest;

// The difficulty, with the giant surviving two rocket hits and falling to
// the third (GiantHealth 3): a player who throws about every 4 seconds,
// aiming at the chest of a soldier in view and at the rocket soldiers
// first, never shooting a rocket down, clears every stage; one who leaves
// the rocket soldiers standing takes a third hit in every level-3 stage.
constexpr int GIANT_HEALTH = 3;

struct PlayResult
{
    bool cleared = false;
    int rocketHits = 0;
};

class StageDifficulty : public StageContent
{
protected:
    PlayResult Play(const StageCase& stage, bool rocketSoldiersFirst, float seconds)
    {
        // The shipped health; a clear restarts the stage, so it shows as a RestartedGame.
        EXPECT_EQ(ConfigParams::Instance()->FlowData.GiantHealth, GIANT_HEALTH);
        ConfigParams::Instance()->FlowData.ShowResultScreens = false;
        LoadStage(stage);
        GameManager::Instance()->StartGame();
        Step();
        HubCounts hub;
        const size_t restarts = RestartsSoFar();
        PlayResult result;
        // Frames of real time: a throw's own waits count towards the 4 s.
        constexpr int THROW_EVERY = 4 * 60;
        const int start = engine::Time::frameCount();
        int nextThrow = start;
        for (int frame = start; frame < start + static_cast<int>(seconds * 60.0f);
             frame = engine::Time::frameCount())
        {
            if (RestartsSoFar() > restarts)
            {
                result.cleared = true;
                break;
            }
            if (hub.rocketHits >= GIANT_HEALTH)
                break;
            if (frame >= nextThrow)
            {
                if (ThrowAtNext(rocketSoldiersFirst, hub))
                    nextThrow = frame + THROW_EVERY;
                else
                    nextThrow = frame + 30;
                continue;
            }
            Step();
        }
        result.rocketHits = hub.rocketHits;
        return result;
    }

    size_t RestartsSoFar() const
    {
        return static_cast<size_t>(std::count(m_hub.lines().begin(), m_hub.lines().end(), "RestartedGame"));
    }

    // One throw: a prop in view, pressed and held, then a tap on the chosen
    // soldier's chest. False when nothing could be thrown.
    bool ThrowAtNext(bool rocketSoldiersFirst, HubCounts& hub)
    {
        Enemy* target = nullptr;
        for (const bool rockets : {rocketSoldiersFirst, !rocketSoldiersFirst})
        {
            if (rockets != rocketSoldiersFirst && !rocketSoldiersFirst)
                break; // rocket soldiers are left standing
            for (Enemy* enemy : Counted())
            {
                const bool isRocket = dynamic_cast<RocketEnemy*>(enemy) != nullptr;
                const engine::Vector3 chest = enemy->transform()->position() + engine::Vector3(0, 1.3f, 0);
                if (target == nullptr && !enemy->IsDead() && isRocket == rockets &&
                    FirstHit(chest) == enemy->gameObject())
                    target = enemy;
            }
        }
        if (target == nullptr)
            return false;
        ThrowableObject* prop = nullptr;
        for (ThrowableObject* candidate : InStage<ThrowableObject>())
        {
            if (prop == nullptr && !candidate->hasExploded() &&
                FirstHit(candidate->transform()->position()) == candidate->gameObject())
                prop = candidate;
        }
        if (prop == nullptr)
            return false;
        const int before = hub.ready;
        TapAt(Pixels(prop->transform()->position()));
        for (int i = 0; i < 240 && hub.ready == before; ++i)
            Step();
        if (hub.ready == before || target->IsDead())
            return hub.ready != before;
        TapAt(Pixels(target->transform()->position() + engine::Vector3(0, 1.3f, 0)));
        return true;
    }
};

TEST_P(StageDifficulty, APlayerWhoStrikesTheRocketSoldiersFirstClearsTheStage)
{
    const PlayResult result = Play(GetParam(), true, 90.0f);
    EXPECT_TRUE(result.cleared) << GetParam().name;
    EXPECT_LT(result.rocketHits, GIANT_HEALTH) << GetParam().name;
}

TEST_P(StageDifficulty, APlayerWhoLeavesTheRocketSoldiersStandingFallsInTheLastLevel)
{
    const StageCase& stage = GetParam();
    if (stage.level < 2)
        GTEST_SKIP() << "the last level's stages";
    const PlayResult result = Play(stage, false, 90.0f);
    EXPECT_FALSE(result.cleared) << stage.name;
    EXPECT_GE(result.rocketHits, GIANT_HEALTH) << stage.name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, StageDifficulty, ::testing::ValuesIn(STAGES), StageTestName);

// Each level asks more of the player than the one before: more counted
// soldiers to clear and more rocket soldiers taking turns. One game visits
// every stage: progress moved on and a restart reloads the current stage.
class StageTour : public StageContent
{
};

TEST_F(StageTour, DifficultyRisesFromLevelToLevel)
{
    struct Totals
    {
        size_t counted = 0;
        size_t rockets = 0;
    };
    Totals levels[3];
    LoadStage(STAGES[0]);
    for (const StageCase& stage : STAGES)
    {
        Progress()->OverrideLevel(stage.level);
        Progress()->OverrideStage(stage.stage);
        GameManager::Instance()->Restart();
        Step(5);
        m_root = engine::GameObject::Find(stage.name);
        ASSERT_NE(m_root, nullptr) << stage.name;
        levels[stage.level].counted += Counted().size();
        levels[stage.level].rockets += InStage<RocketEnemy>().size();
    }
    for (int level = 1; level < 3; ++level)
    {
        EXPECT_GT(levels[level].counted, levels[level - 1].counted) << level;
        EXPECT_GE(levels[level].rockets, levels[level - 1].rockets) << level;
    }
    EXPECT_GT(levels[2].rockets, levels[1].rockets);
}

// What the binary's trace cannot show of the first stage's loop: the yaw
// step of the joystick, the prop leaving the hand on the throw's release
// event, and the struck soldier's squad dying with it.
class FirstStageLoop : public StageContent
{
};

TEST_F(FirstStageLoop, DragYawsOneStepThenTheReleasedPropKillsTheSquad)
{
    // Stepped turning, as the template turns without TurnSpeed.
    InputData& tuning = ConfigParams::Instance()->InputData;
    struct Restore
    {
        InputData& tuning;
        float turnSpeed;
        ~Restore() { tuning.TurnSpeed = turnSpeed; }
    } restore{tuning, tuning.TurnSpeed};
    tuning.TurnSpeed = 0.0f;
    LoadStage(STAGES[0]);
    GameManager::Instance()->StartGame();
    Step();
    HubCounts hub;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());

    engine::InputEvent drag;
    drag.type = engine::InputEvent::Type::POINTER_DOWN;
    drag.position = {0.5f * width, 0.12f * height};
    m_world.input().Inject(drag);
    Step();
    drag.type = engine::InputEvent::Type::POINTER_MOVE;
    for (int i = 1; i <= 10; ++i)
    {
        drag.position.x = (0.5f + 0.03f * static_cast<float>(i)) * width;
        m_world.input().Inject(drag);
        Step();
    }
    drag.type = engine::InputEvent::Type::POINTER_UP;
    m_world.input().Inject(drag);
    Step(30);
    InputManager* input = engine::GameObject::Find("InputManager")->GetComponent<InputManager>();
    ASSERT_NE(input, nullptr);
    const float step = ConfigParams::Instance()->InputData.InputOffset.x;
    EXPECT_NEAR(input->pivot()->localEulerAngles().y, step, 0.01f);
    EXPECT_NEAR(input->handPivot()->localEulerAngles().y, step, 0.01f);

    auto soldier = [](const char* anchor) {
        return engine::GameObject::Find(anchor)
            ->transform()
            ->GetChild(0)
            ->gameObject()
            ->GetComponent<Enemy>();
    };
    ThrowableObject* crate = engine::GameObject::Find("Crate1")->GetComponent<ThrowableObject>();
    ASSERT_TRUE(Throw(crate, engine::GameObject::Find("AlphaA")->transform()->position(), hub));
    engine::Rigidbody* body = crate->GetComponent<engine::Rigidbody>();
    // Held until the release event, 0.15 s into the throw animation.
    Step(6);
    EXPECT_TRUE(body->isKinematic());
    int frames = 0;
    while (body->isKinematic() && frames++ < 30)
        Step();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(crate->transform()->parent()->gameObject()->name(), "CrossHair");
    Step(40);
    EXPECT_TRUE(crate->hasExploded());
    EXPECT_TRUE(soldier("AlphaA")->IsDead());
    EXPECT_TRUE(soldier("AlphaB")->IsDead());
    EXPECT_TRUE(soldier("AlphaC")->IsDead());
    EXPECT_FALSE(soldier("BravoA")->IsDead());
    EXPECT_FALSE(soldier("Lookout")->IsDead());
}

} // namespace
