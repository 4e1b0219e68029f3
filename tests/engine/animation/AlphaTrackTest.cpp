/*
 * Checks that an animation track for alpha, played by an Animator, reaches the CanvasGroup on the
 * same object, and that an object without one does not gain one. Both tests share a one-state
 * controller and step the world by 0.125 seconds, which binary floats hold exactly.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ScriptableObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace {

// A fade state: the canvas group's alpha from 0 to 1 over one second.
std::shared_ptr<engine::AnimatorController> FadeController()
{
    engine::AnimationTrack track;
    track.property = engine::AnimationTrack::Property::ALPHA;
    // Keys hold a Vector3 even for a single number: x carries the alpha.
    track.keys = {{0.0f, engine::Vector3(0.0f, 0.0f, 0.0f)}, {1.0f, engine::Vector3(1.0f, 0.0f, 0.0f)}};
    engine::AnimationClip fade;
    fade.name = "Intro";
    fade.length = 1.0f;
    fade.tracks = {track};
    auto controller = engine::ScriptableObject::CreateInstance<engine::AnimatorController>();
    controller->SetStates({fade});
    return controller;
}

TEST(AlphaTrack, DrivesTheCanvasGroupAlpha)
{
    engine::World world;
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    engine::CanvasGroup* group = panel->AddComponent<engine::CanvasGroup>();
    panel->AddComponent<engine::Animator>()->SetController(FadeController());
    world.StepFrames(4, 0.125f); // half a second of the one-second fade
    // The tolerance is just over one step, so 0.375 or 0.625 passes too.
    EXPECT_NEAR(group->alpha(), 0.5f, 0.13f);
    // Twelve steps make 1.5 seconds, past the clip's end: alpha must stay at 1, where a looping
    // clip would be back at 0.5.
    world.StepFrames(8, 0.125f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST(AlphaTrack, AnObjectWithoutCanvasGroupIsLeftAlone)
{
    engine::World world;
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->AddComponent<engine::Animator>()->SetController(FadeController());
    world.StepFrames(4, 0.125f);
    EXPECT_EQ(panel->GetComponent<engine::CanvasGroup>(), nullptr);
}

} // namespace
