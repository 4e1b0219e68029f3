/*
 * Exercises three sets of static helpers: 64-bit integers and booleans kept in the player
 * preferences, random points inside colliders and bounds, and a component search up the parent
 * chain. The preference tests first install in-memory storage, then write through one interface
 * and read through the other to pin down the stored form. The collider and scene tests need a
 * world for their objects.
 */
#include "toolkit/utilities/ColliderExtension.h"
#include "toolkit/utilities/PreferenceExtension.h"
#include "toolkit/utilities/SceneObjectExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <limits>

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using VQGameplay::PreferenceExtension;

TEST(PreferenceExtension, LongsAsDecimalText)
{
    // Fresh in-memory storage keeps the test off the user's real preferences and free of values
    // left by another test.
    PlayerPrefs::SetStorage(std::make_shared<engine::MemoryPrefs>());
    // 9000000000 does not fit in 32 bits, so a value passed through an int would come back
    // changed.
    PreferenceExtension::SetLong("big", 9000000000LL);
    EXPECT_EQ("9000000000", PlayerPrefs::GetString("big"));
    EXPECT_EQ(9000000000LL, PreferenceExtension::GetLong("big", 1));
    struct Case
    {
        const char* text;
        int64_t value;
    };
    // Stored text has to be a number as a whole, apart from surrounding blanks and one sign;
    // otherwise the result is 0, not the default of 99. The lowest 64-bit value still parses, but
    // one above the highest gives 0 instead of being clamped.
    const Case cases[] = {
        {"12a", 0},
        {"  -42 ", -42},
        {"+7", 7},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", 0},
        {"--1", 0},
        {" ", 0},
    };
    for (const Case& c : cases)
    {
        PlayerPrefs::SetString("text", c.text);
        EXPECT_EQ(c.value, PreferenceExtension::GetLong("text", 99)) << '"' << c.text << '"';
    }
    EXPECT_EQ(99, PreferenceExtension::GetLong("missing", 99));
    PlayerPrefs::SetString("empty", "");
    EXPECT_EQ(99, PreferenceExtension::GetLong("empty", 99));
}

TEST(PreferenceExtension, BoolsAsOneAndZero)
{
    PlayerPrefs::SetStorage(std::make_shared<engine::MemoryPrefs>());
    PreferenceExtension::SetBool("on", true);
    PreferenceExtension::SetBool("off", false);
    EXPECT_EQ(1, PlayerPrefs::GetInt("on"));
    EXPECT_TRUE(PreferenceExtension::GetBool("on"));
    // The default is the opposite of the stored value, so a false result proves that the value was
    // read.
    EXPECT_FALSE(PreferenceExtension::GetBool("off", true));
    PlayerPrefs::SetInt("two", 2);
    // Only 1 counts as true; another nonzero number such as 2 reads as false.
    EXPECT_FALSE(PreferenceExtension::GetBool("two"));
    EXPECT_TRUE(PreferenceExtension::GetBool("missing", true));
    EXPECT_FALSE(PreferenceExtension::GetBool("missing"));
}

TEST(ColliderExtension, RandomPointsStayInTheirVolumes)
{
    engine::World world;
    GameObject* go = GameObject::Create("Ball");
    go->transform()->SetPosition({10, 0, 0});
    // The scale is uneven on purpose: using the largest axis would allow a radius of 2.5, whereas
    // the x axis gives 1.
    go->transform()->SetLocalScale({2, 5, 5});
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    // The second argument is the full size, so the limits checked below are its halves: 1, 2 and
    // 3.
    const engine::Bounds box(Vector3(0, 0, 0), Vector3(2, 4, 6));
    // The points are random, so many draws are needed to make a stray one likely to show.
    for (int i = 0; i < 200; ++i)
    {
        // Radius 0.5 x the x scale 2: within 1 of the position.
        EXPECT_LE(Vector3::Distance(Vector3(10, 0, 0), ColliderExtension::RandomPointInSphere(*sphere)),
                  1.0f + 1e-5f);
        const Vector3 p = ColliderExtension::RandomPointInBounds(box);
        EXPECT_LE(std::abs(p.x), 1.0f);
        EXPECT_LE(std::abs(p.y), 2.0f);
        EXPECT_LE(std::abs(p.z), 3.0f);
    }
}

TEST(SceneObjectExtensions, FindsTheComponentOnTheObjectOrItsNearestParent)
{
    engine::World world;
    GameObject* root = GameObject::Create("Root");
    auto* rootSphere = root->AddComponent<engine::SphereCollider>();
    // Has no collider, so the search from the leaf must climb past it to the root.
    GameObject* middle = GameObject::Create("Middle", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", middle->transform());
    EXPECT_EQ(rootSphere,
              SceneObjectExtensions::GetComponentInSelfOrFirstParent<engine::SphereCollider>(leaf));
    // Once the leaf has its own collider, that one wins over the root's.
    auto* own = leaf->AddComponent<engine::SphereCollider>();
    EXPECT_EQ(own, SceneObjectExtensions::GetComponentInSelfOrFirstParent<engine::SphereCollider>(leaf));
    EXPECT_EQ(nullptr, SceneObjectExtensions::GetComponentInSelfOrFirstParent<engine::Camera>(leaf));
}
