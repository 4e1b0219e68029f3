#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Easing.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"

#include <cstdint>
#include <functional>

namespace engine {
class CanvasGroup;
class Image;
} // namespace engine

namespace VQGameplay {

// Fades its object in or out through the canvas group's alpha and, when it has one, a background
// image's colour. A faded-out widget is hidden (inactive, alpha 0).
class FadeWidget : public engine::Behaviour
{
public:
    using Callback = std::function<void()>;

    enum class FadeAction
    {
        NOTHING = 0,
        FADE_IN = 1,
        FADE_OUT = 2,
    };

    // The canvas group is fetched here, so a fade asked for before the first frame works.
    void Awake() override;
    // Runs the start action unless a fade was already asked for.
    void Start() override;
    void OnDestroy() override;

    // `timeOverrideMs` of 0 or more replaces the widget's duration; an `easeType` of UNSET means
    // the widget's own. The callback runs when the alpha fade ends (never for NOTHING, which
    // hides at once). A new fade stops the running ones.
    void Fade(FadeAction fadeAction, Callback fadeCompleteCallback = {},
              engine::Ease easeType = engine::Ease::UNSET, int timeOverrideMs = -1,
              bool unscaledTime = false);

    void SetFadeTimeMs(std::int32_t fadeTimeMs) { m_fadeTimeMs = fadeTimeMs; }
    void SetFadeActionOnStart(FadeAction action) { m_fadeActionOnStart = action; }
    void SetBackgroundImage(engine::Image* image);
    void SetColors(const engine::Color& opaque, const engine::Color& transparent);

    static void Reflect(engine::TypeBuilder<FadeWidget>& type);

private:
    engine::Routine FadeAlpha(float from, float to, float seconds, engine::Ease ease, bool unscaledTime,
                              bool hideAtEnd, Callback callback);
    engine::Routine FadeColor(engine::Color from, engine::Color to, float seconds, engine::Ease ease,
                              bool unscaledTime);
    void StopFades();
    void Hide();

    engine::Color m_opaqueColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    engine::Color m_transparentColor = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    engine::Ref<engine::Image> m_backgroundImage;
    std::int32_t m_fadeTimeMs = 300;
    engine::Ease m_fadeType = engine::Ease::LINEAR;
    FadeAction m_fadeActionOnStart = FadeAction::NOTHING;

    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    engine::RoutineHandle m_alphaFade;
    engine::RoutineHandle m_colorFade;
    bool m_fadeRequested = false;
};

} // namespace VQGameplay

template <> struct engine::EnumNames<VQGameplay::FadeWidget::FadeAction>
{
    static bool TryParse(std::string_view name, VQGameplay::FadeWidget::FadeAction& value);
};
