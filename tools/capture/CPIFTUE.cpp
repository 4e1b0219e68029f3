/*
 * Maps press phases to two named UIAnimator states: in at Awake and on release, out on press. The
 * static level-complete delegate, joined in Awake and left in OnDestroy, switches the object off.
 */
#include "tools/capture/CPIFTUE.h"

#include "tools/capture/CPICompletedEvent.h"
#include "tools/capture/CPIPress.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "services/UIAnimator.h"

void CPIFTUE::Reflect(engine::TypeBuilder<CPIFTUE>& type)
{
    type.Base<engine::Behaviour>();
}

void CPIFTUE::Awake()
{
    m_uiAnimator = GetComponent<VQCore::UIAnimator>();
    Play(ANIM_CPI_FTUE_IN);
    CPICompletedEvent::CPILevelComplete().Add(this, &CPIFTUE::OnLevelComplete);
}

void CPIFTUE::Update()
{
    switch (CPIPress::ThisFrame())
    {
    case CPIPress::Phase::DOWN:
        Play(ANIM_CPI_FTUE_OUT);
        break;
    case CPIPress::Phase::UP:
        Play(ANIM_CPI_FTUE_IN);
        break;
    case CPIPress::Phase::NONE:
        break;
    }
}

void CPIFTUE::OnDestroy()
{
    CPICompletedEvent::CPILevelComplete().Remove(this, &CPIFTUE::OnLevelComplete);
}

void CPIFTUE::Play(const char* state)
{
    // Without a UIAnimator the hint does not animate, but it still leaves at level completion.
    if (VQCore::UIAnimator* animator = m_uiAnimator.Get())
        animator->Play(state, {}, 0.0f, false, 0.0f, 0);
}

void CPIFTUE::OnLevelComplete()
{
    // The object is deactivated, not destroyed, so the subscription stays until OnDestroy.
    gameObject()->SetActive(false);
}

ENGINE_REGISTER_COMPONENT(CPIFTUE);
