/*
 * Drives a full-screen pop-up through its animator's fade states. DoFade runs the whole chain of
 * fade in, callback, fade out, idle and close, while DoUpFade and DoDownFade play one half each so
 * the caller can decide how long the screen stays covered.
 */
#include "template/scenes/PopUpFullScreenFade.h"

#include "engine/content/TypeRegistry.h"
#include "services/UIAnimator.h"

namespace VQGameplay {

void PopUpFullScreenFade::Awake()
{
    // An animator assigned through the reflected field takes precedence over the one on this
    // object.
    if (!m_animator)
        m_animator = GetComponent<VQCore::UIAnimator>();
}

VQCore::UIAnimator* PopUpFullScreenFade::Animator() const
{
    return m_animator.Get();
}

void PopUpFullScreenFade::DoFade(Callback afterFadeInCallback, Callback finishedCallBack)
{
    VQCore::UIAnimator* animator = Animator();
    // A request made during a running fade, or without an animator, is dropped along with both its
    // callbacks.
    if (m_doingFade || animator == nullptr)
        return;
    m_doingFade = true;
    animator->Play(ANIM_FADEIN, [this, afterFadeInCallback = std::move(afterFadeInCallback),
                                 finishedCallBack = std::move(finishedCallBack)]() mutable {
        // Runs between the two halves, before the fade out starts.
        if (afterFadeInCallback)
            afterFadeInCallback();
        Animator()->Play(ANIM_FADEOUT, [this, finishedCallBack = std::move(finishedCallBack)] {
            Animator()->Play(ANIM_IDLE);
            m_doingFade = false;
            if (finishedCallBack)
                finishedCallBack();
            Close(true);
        });
    });
}

// Leaves m_doingFade alone, so it does not block a later DoFade.
void PopUpFullScreenFade::DoUpFade(Callback afterFadeInCallback)
{
    if (VQCore::UIAnimator* animator = Animator())
        animator->Play(ANIM_FADEIN, std::move(afterFadeInCallback));
}

// Despite its name, the callback runs after the fade out. Passing false for close destroys the
// object directly, skipping the sound, the outro and the closed callback; OnDestroy still lowers
// the pop-up count.
void PopUpFullScreenFade::DoDownFade(Callback afterFadeInCallback, bool close)
{
    VQCore::UIAnimator* animator = Animator();
    if (animator == nullptr)
        return;
    animator->Play(ANIM_FADEOUT, [this, afterFadeInCallback = std::move(afterFadeInCallback), close] {
        if (afterFadeInCallback)
            afterFadeInCallback();
        if (close)
            Close(true);
        else
            engine::Object::Destroy(gameObject());
    });
}

void PopUpFullScreenFade::Reflect(engine::TypeBuilder<PopUpFullScreenFade>& type)
{
    type.Base<VQCore::UI::PopUpBase>();
    type.Field("m_animator", &PopUpFullScreenFade::m_animator);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::PopUpFullScreenFade);
