/*
 * Shows a hint over a crate or a soldier, depending on two flags kept in the store and two held in
 * the object. Hub handlers change a flag and then call Refresh, which sets visibility and label.
 * LateUpdate calls Refresh again and then moves the hint to its target's point on the canvas. All
 * of them rely on target() for the choice, so a flag has to be written before Refresh runs.
 */
#include "game/aiming/FirstStageHint.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameplayEvents.h"
#include "game/save/BucketGameplay.h"
#include "services/facade/Tarvo.h"
#include "toolkit/controls/CanvasPositioningExtensions.h"

namespace Grondal::Gameplay {

void FirstStageHint::Awake()
{
    if (engine::RectTransform* hint = m_hint.Get())
    {
        hint->gameObject()->SetActive(false);
        m_pulse = engine::Tweens::NewSequence();
        m_pulse.Append(engine::Tweens::Scale(hint->transform(),
                                             engine::Vector3(PULSE_SCALE, PULSE_SCALE, 1.0f), PULSE_SECONDS));
        m_pulse.Append(
            engine::Tweens::Scale(hint->transform(), engine::Vector3(1.0f, 1.0f, 1.0f), PULSE_SECONDS));
        // The second half ends at scale 1, so a restart shows no jump when the hint is authored at
        // scale 1; one round goes 1 to 1.25 to 1 in 0.8 seconds.
        m_pulse.SetLoops(-1, engine::LoopType::RESTART);
        m_pulse.SetUpdate(true);
    }
}

void FirstStageHint::OnEnable()
{
    m_subs.Add(GameplayEvents::GameStarted, this, &FirstStageHint::OnGameStarted);
    m_subs.Add(GameplayEvents::ObjectSelected, this, &FirstStageHint::OnObjectSelected);
    m_subs.Add(GameplayEvents::ReadyToThrow, this, &FirstStageHint::OnReadyToThrow);
    m_subs.Add(GameplayEvents::ThrowObject, this, &FirstStageHint::OnThrowObject);
    m_subs.Add(GameplayEvents::RestartedGame, this, &FirstStageHint::OnRestartedGame);
}

void FirstStageHint::LateUpdate()
{
    // Catches a target that went away without a hub event; after this the position below belongs
    // to the current choice.
    Refresh();
    engine::RectTransform* hint = m_hint.Get();
    const engine::Transform* pointAt = target();
    if (hint == nullptr || pointAt == nullptr || !isShowing())
        return;
    const engine::Vector3 point = VQGameplay::CanvasPositioningExtensions::WorldToCanvasPosition(
        m_canvas.Get(), pointAt->position(), nullptr);
    hint->SetAnchoredPosition(engine::Vector2(point.x, point.y));
}

void FirstStageHint::OnDisable()
{
    m_subs.Clear();
}

void FirstStageHint::OnGameStarted()
{
    m_playing = true;
    Refresh();
}

void FirstStageHint::OnObjectSelected(ThrowableObject* throwableObject)
{
    Tarvo::SetBool(BucketGameplay::HINT_PRESSED_KEY, true);
    // The pressed prop is not in the hand yet, so no soldier is pointed at until ReadyToThrow.
    m_holding = false;
    Refresh();
}

void FirstStageHint::OnReadyToThrow()
{
    m_holding = true;
    Refresh();
}

void FirstStageHint::OnThrowObject(engine::Transform* destination)
{
    Tarvo::SetBool(BucketGameplay::HINT_THROWN_KEY, true);
    m_holding = false;
    Refresh();
}

void FirstStageHint::OnRestartedGame()
{
    // Only the session flags are reset; a step stored as done stays done after a restart.
    m_playing = false;
    m_holding = false;
    Refresh();
}

bool FirstStageHint::isShowing() const
{
    return m_playing && target() != nullptr;
}

const engine::Transform* FirstStageHint::target() const
{
    // With an empty store this gives the crate, nothing after the first press, the soldier once
    // the prop is held, and nothing for good after the throw.
    if (!PressedOnce())
        return m_crate.Get();
    if (!ThrownOnce() && m_holding)
        return m_soldier.Get();
    return nullptr;
}

bool FirstStageHint::PressedOnce()
{
    return Tarvo::GetBool(BucketGameplay::HINT_PRESSED_KEY);
}

bool FirstStageHint::ThrownOnce()
{
    return Tarvo::GetBool(BucketGameplay::HINT_THROWN_KEY);
}

void FirstStageHint::Refresh()
{
    engine::RectTransform* hint = m_hint.Get();
    if (hint == nullptr)
        return;
    const bool show = isShowing();
    // Refresh runs each frame, so the object is switched only on a real change.
    if (hint->gameObject()->activeSelf() != show)
        hint->gameObject()->SetActive(show);
    if (engine::Text* label = m_label.Get(); label != nullptr && show)
        label->SetText(PressedOnce() ? TAP_A_SOLDIER : TAP_A_CRATE);
}

void FirstStageHint::Reflect(engine::TypeBuilder<FirstStageHint>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_canvas", &FirstStageHint::m_canvas);
    type.Field("m_hint", &FirstStageHint::m_hint);
    type.Field("m_label", &FirstStageHint::m_label);
    type.Field("m_crate", &FirstStageHint::m_crate);
    type.Field("m_soldier", &FirstStageHint::m_soldier);
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::FirstStageHint);
