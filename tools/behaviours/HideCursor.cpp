#include "tools/behaviours/HideCursor.h"

#include "engine/content/TypeRegistry.h"

#include <SDL.h>

namespace VQGameplay {

void HideCursor::Reflect(engine::TypeBuilder<HideCursor>& type)
{
    type.Base<engine::Behaviour>();
}

void HideCursor::Update()
{
    // Without a video subsystem (headless) SDL refuses quietly.
    SDL_ShowCursor(SDL_DISABLE);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::HideCursor);
