/*
 * Checks what a Ref answers while its target lives, after the target is destroyed and after a new
 * object may have taken its storage. The targets are ended with DestroyImmediate, so the checks
 * need no frame in between.
 */
#include "engine/core/Ref.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Marker : Behaviour
{
    int m_value = 7;
};

} // namespace

TEST(Ref, ReadsTheTargetWhileItLivesAndNullOnceItIsDestroyed)
{
    World world;
    GameObject* go = GameObject::Create("go");
    Marker* marker = go->AddComponent<Marker>();
    const Ref<GameObject> goRef = go;
    const Ref<Marker> markerRef = marker;
    EXPECT_EQ(goRef.Get(), go);
    EXPECT_TRUE(static_cast<bool>(markerRef));
    EXPECT_EQ(markerRef->m_value, 7);

    Object::DestroyImmediate(go);
    EXPECT_EQ(goRef.Get(), nullptr);
    EXPECT_FALSE(static_cast<bool>(markerRef));
    EXPECT_EQ(markerRef, nullptr);
    EXPECT_EQ(static_cast<Marker*>(markerRef), nullptr);
    // Unchecked skips the test for life and returns the stored pointer. It may be compared here
    // but not followed, as the target is gone.
    EXPECT_EQ(markerRef.Unchecked(), marker);
}

TEST(Ref, StaysNullWhenALaterObjectTakesTheSameSlot)
{
    World world;
    GameObject* first = GameObject::Create("first");
    const Ref<GameObject> stale = first;
    Object::DestroyImmediate(first);
    // Freed slots are reused first, possibly at the same address; the generation tells them apart.
    GameObject* second = GameObject::Create("second");
    const Ref<GameObject> fresh = second;
    EXPECT_EQ(stale, nullptr);
    EXPECT_EQ(fresh, second);
}

TEST(Ref, ConvertsToABaseTypeAndComparesByTarget)
{
    World world;
    Marker* marker = GameObject::Create("go")->AddComponent<Marker>();
    const Ref<Marker> derived = marker;
    const Ref<Behaviour> base = derived;
    const Ref<Object> object = derived;
    EXPECT_EQ(base.Get(), marker);
    EXPECT_EQ(object.Get(), marker);
    EXPECT_EQ(derived, Ref<Marker>(marker));
    EXPECT_EQ(Ref<Marker>(), nullptr);
    EXPECT_EQ(Ref<Marker>(nullptr), Ref<Marker>());

    // Ends the component but not its object. A Ref made by conversion has to notice this as the
    // original does.
    Object::DestroyImmediate(marker);
    EXPECT_EQ(base, nullptr);
    // Converting a Ref whose target is gone gives null too; the conversion does not bring the old
    // pointer back.
    EXPECT_EQ(Ref<Behaviour>(derived), nullptr);
}
