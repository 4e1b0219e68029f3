#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscriptions.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Canvas;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace Grondal::Gameplay {

class ThrowableObject;

// Teaches the first stage: once play starts, a pulsing hand over a crate
// says "Tap a crate" until a prop is pressed; once one is held, the hand
// over a soldier says "Tap a soldier to throw" until a throw is ordered.
// Each step is shown until the player has done it once; the store keeps
// what was done (BucketGameplay), so the hint stays away in later games.
//
// Lives in the first stage's scene with its own overlay canvas; the stage's
// content sets the crate and the soldier it points at.
class FirstStageHint : public engine::Behaviour
{
public:
    static constexpr const char* TAP_A_CRATE = "Tap a crate";
    static constexpr const char* TAP_A_SOLDIER = "Tap a soldier to throw";
    // The pulse: up to this scale and back, each half in PULSE_SECONDS.
    static constexpr float PULSE_SCALE = 1.25f;
    static constexpr float PULSE_SECONDS = 0.4f;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

    // Hub handlers.
    void OnGameStarted();
    void OnObjectSelected(ThrowableObject* throwableObject);
    void OnReadyToThrow();
    void OnThrowObject(engine::Transform* destination);
    void OnRestartedGame();

    // Whether the hint shows now, and its text.
    bool isShowing() const;
    const engine::Transform* target() const;

    static void Reflect(engine::TypeBuilder<FirstStageHint>& type);

private:
    void Refresh();
    static bool PressedOnce();
    static bool ThrownOnce();

    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::RectTransform> m_hint;
    engine::Ref<engine::Text> m_label;
    engine::Ref<engine::Transform> m_crate;
    engine::Ref<engine::Transform> m_soldier;

    engine::Sequence m_pulse;
    bool m_playing = false;
    bool m_holding = false;
    engine::Subscriptions m_subs;
};

} // namespace Grondal::Gameplay
