/*
 * Checks that the splash component survives ordinary frames and goes away, together with its event
 * subscription, once the level-generated event has been sent.
 */
#include "game/ui/FakeSplashScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameplayEvents.h"

#include <gtest/gtest.h>

namespace {

TEST(FakeSplashScreen, StaysUntilTheLevelIsGenerated)
{
    engine::World world;
    engine::GameObject* go = engine::GameObject::Create("Splash");
    engine::Ref<VQGameplay::FakeSplashScreen> splash = go->AddComponent<VQGameplay::FakeSplashScreen>();
    world.StepFrames(3, 1.0f / 60.0f);
    EXPECT_TRUE(splash);
    GameplayEvents::SendLevelGeneratedEvent();
    // The Ref is tested after one more step, and reads false once its component is destroyed.
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(splash);
    EXPECT_TRUE(GameplayEvents::LevelGeneratedEvent.empty()) << "unsubscribed when destroyed";
}

} // namespace
