#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <typename T> class TypeBuilder;
}

namespace VQUserInterface {

// The root component of every screen template. The game's screens derive
// from it; the ScreenManager creates, shows, hides and destroys them.
class Screen : public engine::Behaviour
{
public:
    // The back button; pops the top screen unless a screen does otherwise.
    virtual void OnBackPressed();
    // A press on the screen's backdrop; pops the top screen by default.
    virtual void OnBlackClicked();

    static void Reflect(engine::TypeBuilder<Screen>& type);
};

} // namespace VQUserInterface
