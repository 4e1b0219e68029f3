/*
 * Checks Pool, which keeps inactive copies of an original component and hands them out on request.
 * GetElement activates a copy and ReturnElement deactivates it and queues it again. A fixed pool
 * gives null when it is empty, while a dynamic one makes another copy. The fixture supplies the
 * world, the original and the parent that holds the copies.
 */
#include "toolkit/pool/Pool.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using engine::GameObject;
using VQGameplay::Pool;

namespace {

// A component with no behaviour of its own, there to be copied. Reflect names its base type, and
// the registration below the namespace makes it known to the engine.
class Bullet : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<Bullet>& type) { type.Base<engine::Behaviour>(); }
};

class PoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        original = GameObject::Create("Bullet")->AddComponent<Bullet>();
        parent = GameObject::Create("Pool")->transform();
    }

    engine::World world;
    Bullet* original = nullptr;
    engine::Transform* parent = nullptr;
};

} // namespace

ENGINE_REGISTER_COMPONENT(Bullet, "PoolTest::Bullet");

TEST_F(PoolTest, AFixedPoolHandsOutItsElementsThenNothing)
{
    Pool<Bullet> pool(false, original, 2, parent);
    // The copies are made in the constructor, before any is asked for. They start inactive and
    // keep the plain name, without a clone suffix.
    ASSERT_EQ(2, parent->childCount());
    for (const engine::Transform* child : parent->children())
    {
        EXPECT_EQ("Bullet", child->gameObject()->name());
        EXPECT_FALSE(child->gameObject()->activeSelf());
    }
    Bullet* a = pool.GetElement();
    Bullet* b = pool.GetElement();
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(nullptr, pool.GetElement());
    pool.ReturnElement(a);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // The pool is otherwise empty, so the element just returned is the one that comes out.
    EXPECT_EQ(a, pool.GetElement());
}

TEST_F(PoolTest, ADynamicPoolGrowsAndHandsBackInReturnOrder)
{
    // Starting from size 0, each of the three requests has to create an element.
    Pool<Bullet> pool(true, original, 0, parent);
    EXPECT_EQ(0, parent->childCount());
    Bullet* a = pool.GetElement();
    Bullet* b = pool.GetElement();
    Bullet* c = pool.GetElement();
    EXPECT_EQ(3, parent->childCount());
    EXPECT_EQ("Bullet", c->gameObject()->name());
    // Returned in the order c, a, b and handed out the same way: the idle elements form a queue,
    // not a stack.
    pool.ReturnElement(c);
    pool.ReturnElement(a);
    pool.ReturnElement(b);
    EXPECT_EQ(c, pool.GetElement());
    EXPECT_EQ(a, pool.GetElement());
    EXPECT_EQ(b, pool.GetElement());
}

TEST_F(PoolTest, ElementsGoUnderTheParentAskedFor)
{
    Pool<Bullet> pool(true, original, 1, parent);
    engine::Transform* gun = GameObject::Create("Gun")->transform();
    Bullet* a = pool.GetElement(gun, false);
    EXPECT_EQ(gun, a->transform()->parent());
    // Returning an element also moves it from the gun back under the pool's parent, which is where
    // a null parent puts it as well.
    pool.ReturnElement(a);
    EXPECT_EQ(parent, a->transform()->parent());
    Bullet* b = pool.GetElement(nullptr, true);
    EXPECT_EQ(parent, b->transform()->parent());
}

TEST_F(PoolTest, ReturningAnElementTwiceQueuesItOnce)
{
    Pool<Bullet> pool(false, original, 1, parent);
    Bullet* a = pool.GetElement();
    pool.ReturnElement(a);
    // If the second return were queued too, two later callers would be given the same bullet.
    pool.ReturnElement(a);
    EXPECT_EQ(1, pool.idleCount());
    EXPECT_EQ(a, pool.GetElement());
    EXPECT_EQ(nullptr, pool.GetElement());
}

TEST_F(PoolTest, ClearDestroysTheIdleObjectsOnly)
{
    Pool<Bullet> pool(false, original, 3, parent);
    Bullet* out = pool.GetElement();
    pool.Clear();
    // Destroyed objects leave during the step, so the children are counted after it. Of three
    // copies, the two idle ones go and the one handed out stays.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(1, parent->childCount());
    EXPECT_EQ(out->transform(), parent->GetChild(0));
    EXPECT_EQ(nullptr, pool.GetElement());
}
