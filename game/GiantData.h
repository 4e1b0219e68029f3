#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// The giant's hands. Defaults are set here and nowhere else;
// the values in use live in the ConfigParams asset.
struct GiantData
{
    // Rotations start with all four components zero, as authored assets expect.
    static constexpr engine::Quaternion ZERO_ROTATION = engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f);

    // Cross-fade time of every hand animation, in seconds.
    float AnimCrossFadeDuration = 0.0f;
    // Reach to a prop, and return to rest after a block.
    float MoveHandDuration = 0.0f;
    // Bringing a grabbed prop back to the hold position.
    float MoveHandBackDuration = 0.0f;
    // Kept for content; no behaviour reads it.
    float ReadyToThrowDelay = 0.0f;
    // Kept for content; no behaviour reads it.
    engine::Quaternion DefaultRotation = ZERO_ROTATION;
    // Local rotation of the right hand while it reaches for a prop.
    engine::Quaternion BarrelGrabRotation = ZERO_ROTATION;
    // Kept for content; no behaviour reads it.
    engine::Quaternion CrateGrabRotation = ZERO_ROTATION;
    // Local rest and hold position of the right hand.
    engine::Vector3 RightHandDefaultPosition = engine::Vector3(0.0f, 0.0f, 0.0f);
    // Kept for content; no behaviour reads it.
    engine::Vector3 LeftHandDefaultPosition = engine::Vector3(0.0f, 0.0f, 0.0f);
    // Kept for content; no behaviour reads it.
    engine::Vector3 LookAtOffset = engine::Vector3(0.0f, 0.0f, 0.0f);
    // Local position of the right hand in the blocking pose.
    engine::Vector3 BlockerPosition = engine::Vector3(0.0f, 0.0f, 0.0f);
    // Local rotation of the right hand in the blocking pose.
    engine::Quaternion BlockerRotation = ZERO_ROTATION;
    // Delay from a blocked rocket to the hand's return to rest.
    float ResetHandDelay = 0.0f;
    // Duration of the move into the blocking pose.
    float BlockMoveDuration = 0.0f;

    static void Reflect(engine::TypeBuilder<GiantData>& type);
};
