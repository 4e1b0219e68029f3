/*
 * Takes a pop-up from template to destruction. ShowPopup places a copy on the canvas and
 * Initialise announces it, counts it and hooks up the back button. Close, reached from code, the
 * close button or the back button, plays the outro if it can and then goes to Finish, which runs
 * the closed callback and destroys the object. The static count is shared by all pop-ups and drops
 * only in OnDestroy, so a pop-up still playing its outro counts as open.
 */
#include "template/scenes/PopUpBase.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MethodRegistry.h"
#include "services/UIAnimator.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/core/CoreEvents.h"
#include "services/facade/GantryAnalyticsAccess.h"
#include "services/facade/GantryCoreAccess.h"
#include "template/common/SoundList.h"

#include <utility>

namespace VQCore::UI {

namespace {

constexpr const char* CLOSE_TYPE = "close_type";

} // namespace

engine::GameObject* PopUpBase::CreateOnCanvas(engine::GameObject* model)
{
    Gantry::CoreAccess* core = Gantry::Core();
    engine::Canvas* canvas = core != nullptr ? core->GetCanvas() : nullptr;
    if (canvas == nullptr || model == nullptr)
    {
        // When both are missing, the canvas is the one reported.
        engine::Log::Warning(canvas == nullptr ? "PopUpBase: no core canvas, the pop-up is not shown"
                                               : "PopUpBase: no pop-up template to show");
        return nullptr;
    }
    engine::GameObject* instance = engine::Instantiate(model, canvas->transform(), false);
    if (instance != nullptr)
    {
        instance->transform()->SetAsLastSibling();
        // A pop-up is shown, whatever state its template was kept in.
        instance->SetActive(true);
    }
    return instance;
}

void PopUpBase::DiscardOrphan(engine::GameObject* instance)
{
    engine::Log::Warning("PopUpBase: '" + instance->name() +
                         "' is not the pop-up asked for; it is discarded");
    // Deactivated first so that it is out of sight even if the destruction is carried out later.
    instance->SetActive(false);
    engine::Object::Destroy(instance);
}

void PopUpBase::Initialise(Callback closedCallback)
{
    // The shown event is sent before the count goes up, and OnDestroy sends the closed event
    // before the count goes down.
    VQCore::Events::CoreEvents::SendPopupShown(this);
    m_closedcallback = std::move(closedCallback);
    ++s_popupsActive;
    // Tells OnDestroy that there is a count to give back. A discarded orphan never gets here and
    // so must not lower it.
    m_counted = true;
    m_uiAnimator = GetComponent<VQCore::UIAnimator>();
    m_subs.Add(VQCore::Events::CoreEvents::SystemBackPressed, this, &PopUpBase::OnSystemBackPressed);
    OnShown();
}

void PopUpBase::Close(bool playAudio)
{
    if (m_closing)
        return;
    m_closing = true;
    DropBackHandler();
    // A pop-up on its way out takes no more presses: they reach what it uncovers.
    if (auto* group = GetComponent<engine::CanvasGroup>())
        group->SetBlocksRaycasts(false);
    if (playAudio)
        VQGameplay::SoundList::Play(&VQAudio::AudioSoundList::ButtonNegative);
    VQCore::UIAnimator* animator = m_uiAnimator.Get();
    // True only when the outro state exists and Play accepts it; Finish then waits for the
    // animation. In the other cases Finish is called directly at the end of this method.
    const bool outro = animator != nullptr && animator->HasState(ANIM_OUTRO) &&
                       animator->Play(ANIM_OUTRO, [this] { Finish(); });
    if (m_analyticSchemaKey >= 0)
    {
        if (Gantry::AnalyticsAccess* analytics = Gantry::Analytics())
            analytics->CloseEventWithKey<VQAnalytics::Analytics::AnalyticsEvent>(m_analyticSchemaKey);
        // The negative key marks the record as done, so it is not closed again.
        m_analyticSchemaKey = -1;
    }
    if (!outro)
        Finish();
}

void PopUpBase::OnClosedPopUpPressed()
{
    // This must happen before Close, which closes the record and resets the key.
    if (m_analyticSchemaKey >= 0)
    {
        if (Gantry::AnalyticsAccess* analytics = Gantry::Analytics())
        {
            auto& record =
                analytics->GetOrJoinEventWithKey<VQAnalytics::Analytics::AnalyticsEvent>(m_analyticSchemaKey);
            // A close type that was set earlier is kept.
            if (record.FindParameter(CLOSE_TYPE) == nullptr)
                record.SetParameter(CLOSE_TYPE, VQCore::Utils::JsonValue(std::string("Close")));
        }
    }
    Close(true);
}

void PopUpBase::Finish()
{
    // The member is emptied before the call, so the callback cannot run a second time, and it runs
    // while the pop-up still exists.
    if (m_closedcallback)
        std::exchange(m_closedcallback, {})();
    engine::Object::Destroy(gameObject());
}

void PopUpBase::OnSystemBackPressed()
{
    // With two pop-ups open the count is 2 and neither reacts to the back button.
    if (s_popupsActive == 1 && AllowHardBackButtonPress())
        Close(true);
}

void PopUpBase::DropBackHandler()
{
    m_subs.Clear();
}

void PopUpBase::OnDestroy()
{
    // Also reached when the object is destroyed without Close; the closed callback does not run on
    // that path.
    DropBackHandler();
    if (m_counted)
    {
        m_counted = false;
        VQCore::Events::CoreEvents::SendPopupClosed(this);
        --s_popupsActive;
    }
}

void PopUpBase::Reflect(engine::TypeBuilder<PopUpBase>& type)
{
    type.Base<engine::Behaviour>();
}

} // namespace VQCore::UI

ENGINE_REGISTER_COMPONENT(VQCore::UI::PopUpBase);
ENGINE_REGISTER_METHOD(VQCore::UI::PopUpBase, OnClosedPopUpPressed);
