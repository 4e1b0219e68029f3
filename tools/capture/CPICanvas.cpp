/*
 * Hides the completion screen in Awake and shows it when the static level-complete delegate fires.
 * A canvas without a screen assigned does nothing.
 */
#include "tools/capture/CPICanvas.h"

#include "tools/capture/CPICompletedEvent.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"

void CPICanvas::Reflect(engine::TypeBuilder<CPICanvas>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_levelCompleteScreen", &CPICanvas::m_levelCompleteScreen);
}

void CPICanvas::Awake()
{
    if (engine::GameObject* screen = m_levelCompleteScreen.Get())
        screen->SetActive(false);
    // The static delegate can outlive this canvas, so this entry must be matched by the removal in
    // OnDestroy.
    CPICompletedEvent::CPILevelComplete().Add(this, &CPICanvas::ShowLevelCompleteScreen);
}

void CPICanvas::OnDestroy()
{
    CPICompletedEvent::CPILevelComplete().Remove(this, &CPICanvas::ShowLevelCompleteScreen);
}

void CPICanvas::ShowLevelCompleteScreen()
{
    if (engine::GameObject* screen = m_levelCompleteScreen.Get())
        screen->SetActive(true);
}

ENGINE_REGISTER_COMPONENT(CPICanvas);
