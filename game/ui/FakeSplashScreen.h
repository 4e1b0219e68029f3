#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscriptions.h"

namespace engine {
class CanvasGroup;
class Text;
} // namespace engine

namespace VQGameplay {

// A placeholder splash: fully shown from its creation until the first level has been generated,
// then it destroys its own object.
class FakeSplashScreen : public engine::Behaviour
{
public:
    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<FakeSplashScreen>& type);

private:
    void OnLevelGenerated();

    engine::Ref<engine::Text> m_loadingText;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    engine::Subscriptions m_subs;
};

} // namespace VQGameplay
