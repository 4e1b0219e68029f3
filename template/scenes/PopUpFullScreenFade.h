#pragma once

#include "engine/core/Ref.h"
#include "template/scenes/PopUpBase.h"

#include <functional>

namespace VQGameplay {

// A full-screen pop-up that fades the screen to a colour and back, for hiding a change of scene
// behind it.
class PopUpFullScreenFade : public VQCore::UI::PopUpBase
{
public:
    static constexpr const char* PATH = "Prefabs/Popups/PopUpFullScreenFade";
    static constexpr const char* ANIM_IDLE = "Idle";
    static constexpr const char* ANIM_FADEIN = "FadeIn";
    static constexpr const char* ANIM_FADEOUT = "FadeOut";

    void Awake() override;

    // Fades in, calls afterFadeInCallback, fades out, then calls finishedCallBack and closes.
    // Ignored (and its callbacks never called) while a fade runs.
    void DoFade(Callback afterFadeInCallback, Callback finishedCallBack = {});
    // Fades in and calls afterFadeInCallback.
    void DoUpFade(Callback afterFadeInCallback);
    // Fades out, calls afterFadeInCallback, then closes (or, without `close`, destroys the pop-up
    // without the close logic).
    void DoDownFade(Callback afterFadeInCallback, bool close = true);

    bool IsFading() const { return m_doingFade; }

    static void Reflect(engine::TypeBuilder<PopUpFullScreenFade>& type);

private:
    VQCore::UIAnimator* Animator() const;

    engine::Ref<VQCore::UIAnimator> m_animator;
    bool m_doingFade = false;
};

} // namespace VQGameplay
