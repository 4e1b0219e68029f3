#pragma once

namespace VQGameplay {

// Tells VQInput when gameplay must not see presses: while a pop-up that
// blocks input, or an interstitial advertisement, is showing. The service
// layer's input controller fills it in (VQInput::SetInputBlocker).
class IInputBlocker
{
public:
    virtual ~IInputBlocker() = default;
    virtual bool IsInputBlocked() const = 0;
};

} // namespace VQGameplay
