#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

#include <string>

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

    // The resource path of the template this screen was made from; empty for
    // a screen made from a model that was not loaded by path.
    const std::string& resourcePath() const { return m_resourcePath; }
    void SetResourcePath(std::string path) { m_resourcePath = std::move(path); }

    static void Reflect(engine::TypeBuilder<Screen>& type);

private:
    std::string m_resourcePath;
};

} // namespace VQUserInterface
