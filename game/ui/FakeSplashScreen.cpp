/*
 * Holds a splash opaque while the first level is made. Waking shows it and subscribes to the level
 * event, whose handler destroys the object; that destruction then drops the subscription.
 */
#include "game/ui/FakeSplashScreen.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/GameplayEvents.h"

namespace VQGameplay {

void FakeSplashScreen::Awake()
{
    if (engine::CanvasGroup* group = m_canvasGroup.Get())
        group->SetAlpha(1.0f);
    m_subs.Add(GameplayEvents::LevelGeneratedEvent, this, &FakeSplashScreen::OnLevelGenerated);
}

void FakeSplashScreen::OnLevelGenerated()
{
    engine::Object::Destroy(gameObject());
}

void FakeSplashScreen::OnDestroy()
{
    // Ends the subscription with the component, so a later level event has no destroyed splash to
    // call.
    m_subs.Clear();
}

void FakeSplashScreen::Reflect(engine::TypeBuilder<FakeSplashScreen>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_loadingText", &FakeSplashScreen::m_loadingText);
    type.Field("m_canvasGroup", &FakeSplashScreen::m_canvasGroup);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::FakeSplashScreen);
