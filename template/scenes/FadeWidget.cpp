/*
 * Runs fades as routines that step once per frame until their progress reaches 1. Fade is the
 * single entry point: it stops what is running, resolves duration and ease, then starts an alpha
 * routine and, if there is a background image, a colour routine with the same timing. Only the
 * alpha routine hides the widget and calls back, so it decides when a fade is over. Start applies
 * the configured action only if no caller has used Fade before it.
 */
#include "template/scenes/FadeWidget.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace VQGameplay {

namespace {

// Gives the eased share of the fade, so 150 ms of 300 ms evaluates the ease at 0.5. A duration of
// zero or less counts as finished, which also avoids the division. At full time the ease is
// bypassed so the result is exactly 1, the value that ends the fade loops.
float Progress(float elapsed, float seconds, engine::Ease ease)
{
    const float linear = seconds > 0.0f ? engine::Mathf::Clamp01(elapsed / seconds) : 1.0f;
    return linear >= 1.0f ? 1.0f : engine::EvaluateEase(ease, linear);
}

float FrameTime(bool unscaledTime)
{
    return unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

} // namespace

void FadeWidget::Awake()
{
    m_canvasGroup = GetComponent<engine::CanvasGroup>();
}

void FadeWidget::Start()
{
    // Without this check the default start action, NOTHING, would hide a widget that was told to
    // fade in before its first frame.
    if (!m_fadeRequested)
        Fade(m_fadeActionOnStart);
}

void FadeWidget::Fade(FadeAction fadeAction, Callback fadeCompleteCallback, engine::Ease easeType,
                      int timeOverrideMs, bool unscaledTime)
{
    m_fadeRequested = true;
    // Covers a call that arrives before Awake has fetched the group.
    if (!m_canvasGroup)
        m_canvasGroup = GetComponent<engine::CanvasGroup>();
    // Running routines must stop first, or two fades would write the same alpha and colour each
    // frame.
    StopFades();
    // With the default 300 ms, an override of -1 gives 0.3 seconds; an override of 0 gives 0,
    // which completes on the routine's first step.
    const float seconds = static_cast<float>(timeOverrideMs >= 0 ? timeOverrideMs : m_fadeTimeMs) / 1000.0f;
    const engine::Ease ease = easeType == engine::Ease::UNSET ? m_fadeType : easeType;
    switch (fadeAction)
    {
    case FadeAction::NOTHING:
        Hide();
        return;
    case FadeAction::FADE_IN:
        // Hide leaves the object inactive, so it is switched on before its routines start.
        gameObject()->SetActive(true);
        if (m_backgroundImage)
            m_colorFade =
                StartRoutine(FadeColor(m_transparentColor, m_opaqueColor, seconds, ease, unscaledTime));
        m_alphaFade = StartRoutine(
            FadeAlpha(0.0f, 1.0f, seconds, ease, unscaledTime, false, std::move(fadeCompleteCallback)));
        return;
    case FadeAction::FADE_OUT:
        gameObject()->SetActive(true);
        if (m_backgroundImage)
            m_colorFade =
                StartRoutine(FadeColor(m_opaqueColor, m_transparentColor, seconds, ease, unscaledTime));
        m_alphaFade = StartRoutine(
            FadeAlpha(1.0f, 0.0f, seconds, ease, unscaledTime, true, std::move(fadeCompleteCallback)));
        return;
    }
}

// Writes the starting alpha before the first wait, so the widget does not keep its old value for a
// frame. With no canvas group the timing, the hiding and the callback still take place.
engine::Routine FadeWidget::FadeAlpha(float from, float to, float seconds, engine::Ease ease,
                                      bool unscaledTime, bool hideAtEnd, Callback callback)
{
    float elapsed = 0.0f;
    for (;;)
    {
        const float t = Progress(elapsed, seconds, ease);
        if (engine::CanvasGroup* group = m_canvasGroup.Get())
            group->SetAlpha(engine::Mathf::LerpUnclamped(from, to, t));
        // Tested after the write and before the wait, so the final value is applied and a
        // zero-length fade needs no extra frame.
        if (t >= 1.0f)
            break;
        co_await engine::Wait::NextFrame();
        elapsed += FrameTime(unscaledTime);
    }
    // Hiding comes before the callback, which therefore finds a faded-out widget already inactive.
    if (hideAtEnd)
        Hide();
    if (callback)
        callback();
}

// Mirrors the loop of FadeAlpha for the image colour. The image is looked up again on each step
// because it may go away during the fade.
engine::Routine FadeWidget::FadeColor(engine::Color from, engine::Color to, float seconds, engine::Ease ease,
                                      bool unscaledTime)
{
    float elapsed = 0.0f;
    for (;;)
    {
        const float t = Progress(elapsed, seconds, ease);
        if (engine::Image* image = m_backgroundImage.Get())
            image->SetColor(engine::Color::LerpUnclamped(from, to, t));
        if (t >= 1.0f)
            break;
        co_await engine::Wait::NextFrame();
        elapsed += FrameTime(unscaledTime);
    }
}

void FadeWidget::StopFades()
{
    StopRoutine(m_alphaFade);
    StopRoutine(m_colorFade);
    m_alphaFade = {};
    m_colorFade = {};
}

void FadeWidget::Hide()
{
    gameObject()->SetActive(false);
    // Zero alpha keeps the canvas group's content invisible if something else reactivates the
    // object without a fade.
    if (engine::CanvasGroup* group = m_canvasGroup.Get())
        group->SetAlpha(0.0f);
}

void FadeWidget::OnDestroy()
{
    StopFades();
}

void FadeWidget::SetBackgroundImage(engine::Image* image)
{
    m_backgroundImage = image;
}

void FadeWidget::SetColors(const engine::Color& opaque, const engine::Color& transparent)
{
    m_opaqueColor = opaque;
    m_transparentColor = transparent;
}

void FadeWidget::Reflect(engine::TypeBuilder<FadeWidget>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_opaqueColor", &FadeWidget::m_opaqueColor);
    type.Field("m_transparentColor", &FadeWidget::m_transparentColor);
    type.Field("m_backgroundImage", &FadeWidget::m_backgroundImage);
    type.Field("m_fadeTimeMs", &FadeWidget::m_fadeTimeMs);
    type.Field("m_fadeType", &FadeWidget::m_fadeType);
    type.Field("m_fadeActionOnStart", &FadeWidget::m_fadeActionOnStart);
}

} // namespace VQGameplay

bool engine::EnumNames<VQGameplay::FadeWidget::FadeAction>::TryParse(
    std::string_view name, VQGameplay::FadeWidget::FadeAction& value)
{
    using A = VQGameplay::FadeWidget::FadeAction;
    static constexpr engine::EnumName<A> TABLE[] = {
        {"NOTHING", A::NOTHING},
        {"FADE_IN", A::FADE_IN},
        {"FADE_OUT", A::FADE_OUT},
    };
    return engine::TryParseEnumName(TABLE, name, value);
}

ENGINE_REGISTER_COMPONENT(VQGameplay::FadeWidget);
