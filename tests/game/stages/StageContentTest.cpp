// The shipped stages as a player meets them: each shows its soldiers and
// props above the joystick strip, wires its squads and rocket rotation to its
// own objects, and can be cleared with the props it has. Its rockets reach
// the giant, its farthest soldier is in reach of a throw, and the hands at
// rest and a portrait window hide none of it.

#include "game/stages/StageFixture.h"

namespace {

using namespace stagetest;

TEST_P(StageContent, SoldiersAndPropsAreInViewAboveTheJoystickStrip)
{
    LoadStage(GetParam());
    const std::vector<Enemy*> enemies = InStage<Enemy>();
    const std::vector<ThrowableObject*> props = InStage<ThrowableObject>();
    ASSERT_FALSE(enemies.empty());
    ASSERT_FALSE(props.empty());
    for (Enemy* enemy : enemies)
    {
        const engine::Vector3 feet = enemy->transform()->position();
        const engine::Vector2 low = Screen(feet);
        const engine::Vector2 high = Screen(feet + engine::Vector3(0, SOLDIER_HEIGHT, 0));
        EXPECT_GT(low.y, STRIP_TOP + 0.03f) << enemy->gameObject()->name();
        EXPECT_LT(high.y, 0.95f) << enemy->gameObject()->name();
        EXPECT_GT(low.x, 0.05f) << enemy->gameObject()->name();
        EXPECT_LT(low.x, 0.95f) << enemy->gameObject()->name();
        // About 30 px tall at 720 px or more: a target, not a speck.
        EXPECT_GT(high.y - low.y, 0.04f) << enemy->gameObject()->name();
    }
    for (ThrowableObject* prop : props)
    {
        const engine::Vector3 centre = prop->transform()->position();
        const engine::Vector2 point = Screen(centre);
        // Its whole body, down to the ground, is above the strip.
        EXPECT_GT(Screen(centre - engine::Vector3(0, centre.y, 0)).y, STRIP_TOP)
            << prop->gameObject()->name();
        EXPECT_GT(point.x, 0.08f) << prop->gameObject()->name();
        EXPECT_LT(point.x, 0.92f) << prop->gameObject()->name();
    }
}

// A press on a prop reaches that prop, and an aim at a soldier's chest hits
// that soldier: nothing stands in front of either.
TEST_P(StageContent, NothingHidesAPropOrASoldiersChest)
{
    LoadStage(GetParam());
    // Names are unique in a stage (checked below), so they tell what was hit.
    auto firstHit = [this](const engine::Vector3& world) -> std::string {
        const engine::Ray ray = m_camera->ScreenPointToRay(Pixels(world));
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, 1000.0f, engine::Physics::ALL_LAYERS))
            return "nothing";
        return hit.gameObject()->name();
    };
    for (ThrowableObject* prop : InStage<ThrowableObject>())
    {
        EXPECT_EQ(firstHit(prop->transform()->position()), prop->gameObject()->name());
    }
    for (Enemy* enemy : InStage<Enemy>())
    {
        EXPECT_EQ(firstHit(Anchor(enemy)->position()), enemy->gameObject()->name());
    }
}

TEST_P(StageContent, NamesAreUniqueAndSquadsAndRotationPointIntoTheStage)
{
    const StageCase& stage = GetParam();
    LoadStage(stage);
    std::set<std::string> names;
    for (ThrowableObject* prop : InStage<ThrowableObject>())
    {
        const std::string& name = prop->gameObject()->name();
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(engine::GameObject::Find(name), prop->gameObject()) << name;
    }
    for (Enemy* enemy : InStage<Enemy>())
    {
        engine::Transform* anchor = Anchor(enemy);
        ASSERT_NE(anchor, m_root->transform()) << enemy->gameObject()->name() << " has no aim anchor";
        const std::string& name = anchor->gameObject()->name();
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(engine::GameObject::Find(name), anchor->gameObject()) << name;
        for (const engine::Ref<Enemy>& ref : enemy->adjacentEnemies())
        {
            EXPECT_TRUE(InStage(ref.Get())) << name << ": a neighbour outside the stage";
            EXPECT_NE(ref.Get(), enemy) << name;
        }
    }

    const std::vector<RocketManager*> managers = InStage<RocketManager>();
    if (stage.level == 0)
    {
        EXPECT_TRUE(managers.empty());
        EXPECT_TRUE(InStage<RocketEnemy>().empty());
        return;
    }
    ASSERT_EQ(managers.size(), 1u);
    RocketManager* manager = managers.front();
    EXPECT_TRUE(InStage(manager->rocket()));
    EXPECT_TRUE(InStage(manager->spline()));
    EXPECT_TRUE(InStage(manager->rocketPath()));
    ASSERT_GE(manager->rocketEnemies().size(), 2u);
    EXPECT_EQ(manager->rocketEnemies().size(), InStage<RocketEnemy>().size()); // every one takes turns
    for (const engine::Ref<RocketEnemy>& ref : manager->rocketEnemies())
    {
        ASSERT_TRUE(InStage(ref.Get()));
        EXPECT_TRUE(InStage(ref->targetTransform())) << ref->gameObject()->name();
        EXPECT_NE(ref->splineParent(), nullptr) << ref->gameObject()->name();
    }
}

TEST_P(StageContent, ThePropsClearTheStageWithSomeToSpare)
{
    LoadStage(GetParam());
    const std::vector<Enemy*> counted = Counted();
    EXPECT_GE(counted.size(), 4u);
    EXPECT_GE(InStage<ThrowableObject>().size(), static_cast<size_t>(GreedyStrikes(counted)) + 1);
    EXPECT_GE(InStage<IdleEnemy>().size(), 1u);
}

TEST_P(StageContent, EveryRocketSoldiersRocketReachesTheGiant)
{
    const StageCase& stage = GetParam();
    if (stage.level == 0)
        GTEST_SKIP() << "no rockets in the first level";
    LoadStage(stage);
    HubCounts hub;
    RocketManager* manager = InStage<RocketManager>().front();
    for (const engine::Ref<RocketEnemy>& ref : manager->rocketEnemies())
    {
        const int before = hub.rocketHits;
        hub.hitProps.clear();
        Launch(manager, ref.Get());
        for (int i = 0; i < 600 && manager->rocket()->gameObject()->activeSelf(); ++i)
            Step();
        EXPECT_EQ(hub.rocketHits, before + 1) << ref->gameObject()->name();
        EXPECT_FALSE(manager->rocket()->gameObject()->activeSelf());
        // Its flight sweeps through none of the props at rest.
        EXPECT_EQ(hub.hitProps, std::vector<std::string>{}) << ref->gameObject()->name();
    }
}

TEST_P(StageContent, AThrowFromTheFarthestPropReachesTheFarthestSoldier)
{
    LoadStage(GetParam());
    GameManager::Instance()->StartGame();
    Step();
    HubCounts hub;
    const engine::Vector3 giant(0, 8, 0);
    std::vector<Enemy*> counted = Counted();
    ASSERT_FALSE(counted.empty());
    Enemy* target = *std::max_element(counted.begin(), counted.end(), [&](Enemy* a, Enemy* b) {
        return engine::Vector3::Distance(giant, a->transform()->position()) <
               engine::Vector3::Distance(giant, b->transform()->position());
    });
    std::vector<ThrowableObject*> props = InStage<ThrowableObject>();
    ThrowableObject* prop = *std::max_element(props.begin(), props.end(), [&](auto* a, auto* b) {
        return engine::Vector3::Distance(target->transform()->position(), a->transform()->position()) <
               engine::Vector3::Distance(target->transform()->position(), b->transform()->position());
    });
    ASSERT_TRUE(Throw(prop, Anchor(target)->position(), hub)) << prop->gameObject()->name();
    Step(90);
    EXPECT_TRUE(target->IsDead()) << Anchor(target)->gameObject()->name() << " from "
                                  << prop->gameObject()->name();
}

// The giant's hands at rest hide nothing the player needs: no soldier and
// no prop of the stage lies under them on screen. Screen rectangles come
// from every drawn mesh's own box through the camera the renderer draws with.
TEST_P(StageContent, TheHandsAtRestCoverNoSoldierAndNoProp)
{
    LoadStage(GetParam());
    GameManager::Instance()->StartGame();
    Step(60);
    std::vector<Grondal::Gameplay::Giant*> giants;
    for (const auto& scene : m_world.sceneManager().scenes())
    {
        for (engine::GameObject* root : scene->GetRootGameObjects())
            root->GetComponentsInChildren(giants);
    }
    ASSERT_EQ(giants.size(), 1u);
    std::vector<engine::Rect> hands;
    for (engine::Transform* hand : {giants.front()->rightHand(), giants.front()->leftHand()})
    {
        ASSERT_NE(hand, nullptr);
        const engine::Rect rect = ScreenRect(hand->gameObject());
        hands.push_back(rect);
    }
    auto check = [&](engine::GameObject* object, const std::string& name) {
        const engine::Rect rect = ScreenRect(object);
        for (const engine::Rect& hand : hands)
        {
            EXPECT_FALSE(hand.Overlaps(rect))
                << name << " under a hand: " << rect.xMin() << ".." << rect.xMax() << " x " << rect.yMin()
                << ".." << rect.yMax() << " against " << hand.xMin() << ".." << hand.xMax() << " x "
                << hand.yMin() << ".." << hand.yMax();
        }
    };
    for (Enemy* enemy : InStage<Enemy>())
        check(enemy->gameObject(), Anchor(enemy)->gameObject()->name());
    for (ThrowableObject* prop : InStage<ThrowableObject>())
        check(prop->gameObject(), prop->gameObject()->name());
}

// A phone held upright sees the whole stage: every soldier and prop is on
// screen in a 720 x 1280 window, as in landscape.
TEST_P(StageContent, APortraitWindowSeesTheWholeStage)
{
    ScreenSize portrait(720, 1280);
    LoadStage(GetParam());
    Step(2);
    auto onScreen = [this](engine::Component* component) {
        const engine::Vector2 point = Screen(component->transform()->position());
        EXPECT_GT(point.x, 0.02f) << component->gameObject()->name();
        EXPECT_LT(point.x, 0.98f) << component->gameObject()->name();
        EXPECT_GT(point.y, 0.0f) << component->gameObject()->name();
        EXPECT_LT(point.y, 1.0f) << component->gameObject()->name();
    };
    for (Enemy* enemy : InStage<Enemy>())
        onScreen(enemy);
    for (ThrowableObject* prop : InStage<ThrowableObject>())
        onScreen(prop);
}

INSTANTIATE_TEST_SUITE_P(Shipped, StageContent, ::testing::ValuesIn(STAGES), StageTestName);

} // namespace
