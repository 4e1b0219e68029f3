/*
 * Drives the capture tools through a real World and checks what they do to animators and scene
 * objects. CaptureScene builds a player over two animators; its pointer helpers inject an event
 * and step one frame, after which the tests read animator speeds. The canvas and hint tests send
 * the level-complete event and look at which objects are active. Components are configured on
 * inactive objects, so their settings are in place when activation starts them.
 */
#include "tools/capture/CPIAnimationPlayer.h"
#include "tools/capture/CPICanvas.h"
#include "tools/capture/CPICompletedEvent.h"
#include "tools/capture/CPIFTUE.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

using engine::GameObject;

namespace {

// Frame counts below convert to time with this: 15 frames are 0.25 s.
constexpr float DT = 1.0f / 60.0f;

// A capture scene: a root with two animators under it and the player,
// created with the given ramp time.
struct CaptureScene
{
    explicit CaptureScene(float playStopTime)
    {
        GameObject* root = GameObject::Create("Stage");
        first = root->AddComponent<engine::Animator>();
        second = GameObject::Create("Soldier", root->transform())->AddComponent<engine::Animator>();
        GameObject* go = GameObject::Create("Capture");
        // Kept inactive until the objects and the ramp time are set; the last line of the
        // constructor starts the player.
        go->SetActive(false);
        player = go->AddComponent<CPIAnimationPlayer>();
        player->SetSceneObjects({root});
        player->SetPlayStopTime(playStopTime);
        // Deliberately not 1, so that reading 1 in the first test proves the scale was reset after
        // this line.
        engine::Time::SetTimeScale(0.3f);
        go->SetActive(true);
    }
    void Pointer(engine::InputEvent::Type type)
    {
        engine::InputEvent event;
        event.type = type;
        event.position = {100.0f, 100.0f};
        world.input().Inject(event);
        // The event takes effect in this step, so each press or release also costs one frame.
        world.Step(DT);
    }
    void Down() { Pointer(engine::InputEvent::Type::POINTER_DOWN); }
    void Up() { Pointer(engine::InputEvent::Type::POINTER_UP); }
    void Step(int frames) { world.StepFrames(frames, DT); }

    engine::World world;
    engine::Animator* first = nullptr;
    engine::Animator* second = nullptr;
    CPIAnimationPlayer* player = nullptr;
};

} // namespace

TEST(CPIAnimationPlayer, StartsFrozenAndPlaysWhileTheFingerIsDownWithARealTimeRamp)
{
    CaptureScene scene(0.5f);
    EXPECT_EQ(2u, scene.player->animators().size());
    EXPECT_FLOAT_EQ(0.0f, scene.first->speed());
    EXPECT_FLOAT_EQ(1.0f, engine::Time::timeScale());
    // The ramp runs on real time: a frozen game does not hold it up.
    engine::Time::SetTimeScale(0.0f);
    scene.Down();
    EXPECT_TRUE(scene.player->playing());
    // 15 frames of 1/60 s after the press: 0.25 of 0.5 s, about half speed.
    scene.Step(15);
    // One frame is 1/30 of the 0.5 s ramp, about 0.033 in speed, so the tolerance allows for a
    // frame more or less.
    EXPECT_NEAR(0.5f, scene.second->speed(), 0.05f);
    // 35 frames are about 0.58 s, past the ramp's end: the speed has to stop at exactly 1.
    scene.Step(20);
    EXPECT_FLOAT_EQ(1.0f, scene.first->speed());
    EXPECT_FLOAT_EQ(1.0f, scene.second->speed());
    scene.Up();
    scene.Step(15);
    EXPECT_NEAR(0.5f, scene.first->speed(), 0.05f);
    scene.Step(20);
    EXPECT_FLOAT_EQ(0.0f, scene.first->speed());
    // Releasing brings the speed to 0 but does not clear this flag.
    EXPECT_TRUE(scene.player->playing());
}

TEST(CPIAnimationPlayer, WithoutRampTimePressAndReleaseSwitchAtOnce)
{
    CaptureScene scene(0.0f);
    scene.Down();
    EXPECT_FLOAT_EQ(1.0f, scene.first->speed());
    scene.Up();
    EXPECT_FLOAT_EQ(0.0f, scene.first->speed());
}

TEST(CPIAnimationPlayer, AfterLevelCompletePressesDoNothingTheScreenShowsAndTheHintGoes)
{
    CaptureScene scene(0.0f);
    GameObject* canvasObject = GameObject::Create("Canvas");
    GameObject* screen = GameObject::Create("LevelComplete", canvasObject->transform());
    canvasObject->SetActive(false);
    canvasObject->AddComponent<CPICanvas>()->SetLevelCompleteScreen(screen);
    canvasObject->SetActive(true);
    // Activating the canvas has hidden the screen it was given.
    EXPECT_FALSE(screen->activeSelf());
    GameObject* hint = GameObject::Create("Hint");
    hint->AddComponent<CPIFTUE>();

    CPICompletedEvent::SendLevelCompleteEvent();
    EXPECT_FALSE(scene.player->reacting());
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_FALSE(hint->activeSelf());
    scene.Down();
    EXPECT_FLOAT_EQ(0.0f, scene.first->speed());
}

TEST(CPICanvas, ADestroyedCanvasNoLongerHearsTheEvent)
{
    engine::World world;
    // Not a child of the canvas, so it outlives the canvas and can still be read at the end.
    GameObject* screen = GameObject::Create("LevelComplete");
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->SetActive(false);
    canvasObject->AddComponent<CPICanvas>()->SetLevelCompleteScreen(screen);
    canvasObject->SetActive(true);
    engine::Object::DestroyImmediate(canvasObject);
    CPICompletedEvent::SendLevelCompleteEvent();
    EXPECT_FALSE(screen->activeSelf());
}
