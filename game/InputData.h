#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/math/Easing.h"
#include "engine/math/Vector2.h"

// Aiming input. Defaults are set here and nowhere else;
// the values in use live in the ConfigParams asset.
struct InputData
{
    // x: yaw in degrees added to the view pivot per unit of the joystick direction's x, per steering step.
    engine::Vector2 InputOffset = engine::Vector2(0.0f, 0.0f);
    // Kept for content; no behaviour reads it.
    engine::Vector2 RotateThreshold = engine::Vector2(0.0f, 0.0f);
    // Kept for content; no behaviour reads it.
    float RotateSpeed = 0.0f;
    // Kept for content; no behaviour reads it.
    float SmoothTime = 0.0f;
    // Duration of the view pivot's rotation tween.
    float RotateDuaration = 0.0f;
    // Easing of the view pivot's rotation tween.
    engine::Ease Ease = engine::Ease::UNSET;
    // Duration of the hand pivot's rotation tween that follows the view.
    float FollowDelay = 0.2f;
    // Easing of the hand pivot's tween.
    engine::Ease FollowEase = engine::Ease::UNSET;
    // Degrees per second the view keeps turning while the joystick is held
    // off-centre, scaled by its output; 0 turns one InputOffset step per swipe.
    float TurnSpeed = 0.0f;

    static void Reflect(engine::TypeBuilder<InputData>& type);
};
