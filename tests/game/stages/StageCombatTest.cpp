// The shipped stages in combat: aimed throws strike what they aim at,
// fragments settle close by, and the rockets fly, show their path and can be
// shot down as a player meets them.

#include "game/stages/StageFixture.h"

namespace {

using namespace stagetest;

class StageCombat : public StageContent
{
};

// The pieces of an exploded prop and of the soldier it burst fly a few
// metres at most and lie still on the ground before they are removed.
TEST_P(StageCombat, FragmentsStayWithinAFewMetresAndSettleBeforeTheyGo)
{
    LoadStage(GetParam());
    GameManager::Instance()->StartGame();
    Step();
    HubCounts hub;
    Enemy* target = nullptr;
    for (Enemy* enemy : Counted())
    {
        if (enemy->meshFracture() != nullptr &&
            (target == nullptr || enemy->transform()->position().z < target->transform()->position().z))
            target = enemy;
    }
    ASSERT_NE(target, nullptr) << "no soldier bursts";
    ThrowableObject* prop = InStage<ThrowableObject>().front();
    std::vector<engine::Ref<engine::Rigidbody>> pieces = prop->explodeParts();
    for (const engine::Ref<engine::Rigidbody>& piece : target->meshFracture()->fracturedPieces())
        pieces.push_back(piece);
    ASSERT_TRUE(Throw(prop, Anchor(target)->position(), hub)) << prop->gameObject()->name();
    for (int i = 0; i < 120 && !target->IsDead(); ++i)
        Step();
    ASSERT_TRUE(target->IsDead()) << Anchor(target)->gameObject()->name();

    struct Track
    {
        engine::Vector3 start;
        float farthest = 0.0f;
        float highest = 0.0f;
        engine::Vector3 last;
        float lastSpeed = 0.0f;
        float lastDrop = 0.0f;
    };
    std::vector<Track> tracks(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        tracks[i].start = pieces[i]->transform()->position();
    // Until every piece is gone (the props' 3 s and the bursts' 4 s, stretched by slow motion).
    for (int frame = 0; frame < 600; ++frame)
    {
        bool any = false;
        for (size_t i = 0; i < pieces.size(); ++i)
        {
            engine::Rigidbody* piece = pieces[i].Get();
            if (piece == nullptr)
                continue;
            any = true;
            Track& track = tracks[i];
            track.last = piece->transform()->position();
            track.lastSpeed = piece->velocity().magnitude();
            track.lastDrop = DropBelow(piece);
            track.farthest = std::max(track.farthest, engine::Vector3::Distance(track.start, track.last));
            track.highest = std::max(track.highest, track.last.y - track.start.y);
        }
        if (!any)
            break;
        Step();
    }
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        EXPECT_FALSE(pieces[i]) << "piece " << i << " outlived its removal";
        EXPECT_LT(tracks[i].farthest, 6.0f) << "piece " << i;
        EXPECT_LT(tracks[i].highest, 2.5f) << "piece " << i;
        EXPECT_LT(tracks[i].lastDrop, 0.6f) << "piece " << i << " still in the air at y " << tracks[i].last.y;
        EXPECT_LT(tracks[i].lastSpeed, 0.5f) << "piece " << i << " still moving at y " << tracks[i].last.y;
    }
}

// Where on a soldier a player taps, in metres above his feet.
struct AimPoint
{
    const char* name;
    float height;
};
const AimPoint AIM_POINTS[] = {{"head", 1.72f}, {"chest", 1.3f}, {"knees", 0.5f}};

// A throw aimed at any visible part of a counted soldier, from the view in
// which the stage begins, strikes him: head, chest and knees, every soldier
// of every stage, each throw in a fresh stage.
TEST_P(StageCombat, AThrowAimedAtHeadChestOrKneesStrikesThatSoldier)
{
    const StageCase& stage = GetParam();
    LoadStage(stage);
    const size_t soldiers = Counted().size();
    int throws = 0;
    for (size_t index = 0; index < soldiers; ++index)
    {
        for (const AimPoint& aim : AIM_POINTS)
        {
            Reload(stage);
            GameManager::Instance()->StartGame();
            Step();
            HubCounts hub;
            Enemy* target = Counted()[index];
            const std::string name = Anchor(target)->gameObject()->name() + " " + aim.name;
            const engine::Vector3 point = target->transform()->position() + engine::Vector3(0, aim.height, 0);
            // Only a tap that lands on him counts; cover in front hides what it hides.
            if (FirstHit(point) != target->gameObject())
                continue;
            ThrowableObject* prop = InStage<ThrowableObject>().front();
            ASSERT_TRUE(Throw(prop, point, hub)) << name;
            for (int i = 0; i < 150 && !prop->hasExploded(); ++i)
                Step();
            EXPECT_TRUE(target->IsDead()) << name << " from " << prop->gameObject()->name();
            ++throws;
        }
    }
    // Chest and head at least are in view for every soldier.
    EXPECT_GE(throws, static_cast<int>(2 * soldiers));
}

// A prop aimed at a flying rocket, at any moment of the middle half of its
// flight (launch to the giant), brings it down: every rocket soldier's
// rocket, every stage.
TEST_P(StageCombat, APropAimedAtTheRocketInTheMiddleOfItsFlightStrikesIt)
{
    const StageCase& stage = GetParam();
    if (stage.level == 0)
        GTEST_SKIP() << "no rockets in the first level";
    // The rockets are fired by hand here, one at a time.
    FlowData& flow = ConfigParams::Instance()->FlowData;
    struct Restore
    {
        FlowData& flow;
        bool rocketsWithStage;
        ~Restore() { flow.RocketsWithStage = rocketsWithStage; }
    } restore{flow, flow.RocketsWithStage};
    flow.RocketsWithStage = false;
    LoadStage(stage);
    const size_t shooters = InStage<RocketManager>().front()->rocketEnemies().size();
    for (size_t index = 0; index < shooters; ++index)
    {
        // The flight unanswered first, to time it.
        int flightFrames = 0;
        {
            Reload(stage);
            HubCounts hub;
            RocketManager* manager = InStage<RocketManager>().front();
            Launch(manager, manager->rocketEnemies()[index].Get());
            while (flightFrames < 600 && hub.rocketHits == 0)
            {
                Step();
                ++flightFrames;
            }
            ASSERT_EQ(hub.rocketHits, 1) << manager->rocketEnemies()[index]->gameObject()->name();
        }
        for (const float along : {0.25f, 0.4f, 0.5f, 0.6f, 0.75f})
        {
            Reload(stage);
            GameManager::Instance()->StartGame();
            Step();
            HubCounts hub;
            RocketManager* manager = InStage<RocketManager>().front();
            RocketEnemy* shooter = manager->rocketEnemies()[index].Get();
            const std::string name = shooter->gameObject()->name() + " at " + std::to_string(along);
            ThrowableObject* prop = InStage<ThrowableObject>().front();
            TapAt(Pixels(prop->transform()->position()));
            for (int i = 0; i < 180 && hub.ready == 0; ++i)
                Step();
            ASSERT_EQ(hub.ready, 1) << name;

            Launch(manager, shooter);
            Step(static_cast<int>(along * static_cast<float>(flightFrames)));
            TapAt(Pixels(manager->rocket()->transform()->position()));
            for (int i = 0; i < 300 && manager->rocket()->gameObject()->activeSelf(); ++i)
                Step();
            EXPECT_EQ(hub.hitTags, std::vector<std::string>{"Rocket"}) << name;
            EXPECT_EQ(hub.rocketHits, 0) << name;
        }
    }
}

// The drawn rocket path: hidden while no rocket is prepared (the start
// screen shows none), whole once a soldier shoulders his launcher, only the
// part ahead of the rocket while it flies, and hidden again once it is down.
TEST_P(StageCombat, TheRocketPathShowsOnlyWhileARocketIsPreparedOrFlyingAndOnlyAheadOfIt)
{
    const StageCase& stage = GetParam();
    if (stage.level == 0)
        GTEST_SKIP() << "no rockets in the first level";
    LoadStage(stage);
    RocketManager* manager = InStage<RocketManager>().front();
    engine::LineRenderer* path = manager->rocketPath();
    engine::Spline* spline = manager->spline();
    EXPECT_FALSE(path->enabled());
    GameManager::Instance()->StartGame();
    Step(30);
    EXPECT_FALSE(path->enabled());

    RocketEnemy* shooter = manager->rocketEnemies().front().Get();
    shooter->PrepareRocket(spline, path->gameObject());
    GameplayEvents::SendStartRPGSequence();
    const float wholeLength = spline->Length();
    // The loop prepares its first shooter after RPGSequenceStartDelay.
    const float delay = ConfigParams::Instance()->GeneralData.RPGSequenceStartDelay;
    Step(static_cast<int>(delay * 60.0f) + 5);
    ASSERT_TRUE(path->enabled());
    EXPECT_LT(engine::Vector3::Distance(path->GetWorldPosition(0), spline->GetPointAtDistance(0.0f)), 0.05f);

    bool flew = false;
    for (int i = 0; i < 900 && !(flew && !manager->rocket()->gameObject()->activeSelf()); ++i)
    {
        Step();
        Grondal::Gameplay::Rocket* rocket = manager->rocket();
        if (!rocket->gameObject()->activeSelf() || rocket->splineController()->position() < 2.0f)
            continue;
        flew = true;
        ASSERT_TRUE(path->enabled());
        // Every drawn point lies at or beyond the rocket along the spline.
        const float at = rocket->splineController()->position();
        for (int p = 0; p < path->positionCount(); ++p)
        {
            const float distance = spline->NearestDistance(path->GetWorldPosition(p));
            EXPECT_GE(distance, at - 0.5f) << "point " << p << " behind the rocket";
            EXPECT_LE(distance, wholeLength + 0.01f);
        }
    }
    ASSERT_TRUE(flew);
    EXPECT_FALSE(path->enabled());

    // The next turn draws the whole path again, from its soldier's launcher.
    for (int i = 0; i < 900 && !path->enabled(); ++i)
        Step();
    ASSERT_TRUE(path->enabled());
    EXPECT_LT(engine::Vector3::Distance(path->GetWorldPosition(0), spline->GetPointAtDistance(0.0f)), 0.05f);
    EXPECT_LT(engine::Vector3::Distance(path->GetWorldPosition(path->positionCount() - 1),
                                        spline->GetPointAtDistance(wholeLength)),
              0.05f);
}

// FlowData.RocketsWithStage, as shipped: the attack starts by itself
// RPGSequenceStartDelay after the start, the loop's own first wait and the
// shot follow, and a restart ends it: the reloaded stage stays quiet behind
// the start screen.
TEST_P(StageCombat, TheAttackStartsWithTheStageAndEndsWithIt)
{
    const StageCase& stage = GetParam();
    if (stage.level == 0)
        GTEST_SKIP() << "no rockets in the first level";
    ASSERT_TRUE(ConfigParams::Instance()->FlowData.RocketsWithStage);
    LoadStage(stage);
    GameManager::Instance()->StartGame();
    const GeneralData& general = ConfigParams::Instance()->GeneralData;
    // Start delay, the loop's start delay, the fire delay and the launch's 0.25 s.
    const float expected = 2.0f * general.RPGSequenceStartDelay + general.RPGFireDelay + 0.25f;
    RocketManager* manager = InStage<RocketManager>().front();
    int frames = 0;
    while (frames < 900 && !manager->rocket()->gameObject()->activeSelf())
    {
        Step();
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) / 60.0f, expected, 0.1f);

    Reload(stage);
    manager = InStage<RocketManager>().front();
    Step(static_cast<int>(expected * 60.0f) + 120);
    EXPECT_FALSE(manager->rocket()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Shipped, StageCombat, ::testing::ValuesIn(STAGES), StageTestName);

} // namespace
