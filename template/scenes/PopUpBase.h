#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscriptions.h"

#include <functional>
#include <string>

namespace VQCore {
class UIAnimator;
}

namespace VQCore::UI {

// The root component of every pop-up template. A pop-up is created on the core canvas of the
// service facade, drawn above everything on it, counts itself among the open pop-ups while it
// lives, answers the system back button when it is the only one open and closes with its "Outro"
// state when it has one.
class PopUpBase : public engine::Behaviour
{
public:
    using Callback = std::function<void()>;

    static constexpr const char* ANIM_INTRO = "Intro";
    static constexpr const char* ANIM_OUTRO = "Outro";

    // Loads the template at the resource path and shows a copy of it on the core canvas. Null, and
    // nothing shown, when there is no canvas, no template or the template has no T at its root.
    template <class T> static T* ShowPopup(const std::string& path, Callback closedCallback = {})
    {
        return ShowPopup<T>(engine::Resources::LoadPrefab(path), std::move(closedCallback));
    }
    template <class T> static T* ShowPopup(engine::GameObject* model, Callback closedCallback = {})
    {
        engine::GameObject* instance = CreateOnCanvas(model);
        if (instance == nullptr)
            return nullptr;
        T* popup = instance->GetComponent<T>();
        if (popup == nullptr)
        {
            DiscardOrphan(instance);
            return nullptr;
        }
        popup->Initialise(std::move(closedCallback));
        return popup;
    }

    static bool IsTherePopupActive() { return s_popupsActive > 0; }
    static int NumPopupsActive() { return s_popupsActive; }

    // Closes once: a second call while the outro plays does nothing. The back button and presses
    // (through its canvas group, if it has one) stop reaching this pop-up at once. With `playAudio` the
    // negative button sound plays.
    void Close(bool playAudio);
    // For a close button: marks the open analytics record as closed by the player, then closes
    // with sound.
    void OnClosedPopUpPressed();
    bool IsClosing() const { return m_closing; }

    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<PopUpBase>& type);

protected:
    virtual bool AllowHardBackButtonPress() { return true; }
    // Runs when the pop-up has been placed and counted.
    virtual void OnShown() {}
    VQCore::UIAnimator* uiAnimator() const { return m_uiAnimator.Get(); }

    Callback m_closedcallback;
    int m_analyticSchemaKey = -1;

private:
    static engine::GameObject* CreateOnCanvas(engine::GameObject* model);
    static void DiscardOrphan(engine::GameObject* instance);
    void Initialise(Callback closedCallback);
    void OnSystemBackPressed();
    void Finish();
    void DropBackHandler();

    static inline int s_popupsActive = 0;

    engine::Ref<VQCore::UIAnimator> m_uiAnimator;
    bool m_counted = false;
    engine::Subscriptions m_subs;
    bool m_closing = false;
};

} // namespace VQCore::UI
