/*
 * Fills the function table by expanding the list in GlFunctions.h into one SDL lookup per entry.
 */
#include "engine/render/gl/GlFunctions.h"

#include <SDL.h>

namespace engine::gl {

bool GlFunctions::Load(std::string& missing)
{
#define ENGINE_GL_LOAD(type, name)                                                                           \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                        \
    if (name == nullptr)                                                                                     \
    {                                                                                                        \
        missing = "gl" #name;                                                                                \
        return false;                                                                                        \
    }
    // A failure returns midway: entries before the missing one are set, later ones keep their old
    // value, so only a table whose Load returned true is ready for use.
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    return true;
}

} // namespace engine::gl
