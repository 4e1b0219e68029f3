/*
 * Works out a default save folder from environment variables, without creating it.
 */
#include "engine/platform/Application.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

std::string Application::DefaultPersistentDataPath()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return (std::filesystem::path(xdg) / "grondal").string();
    // An empty HOME would give a path relative to the working folder, so it counts as unset.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return (std::filesystem::path(home) / ".local" / "share" / "grondal").string();
    return (std::filesystem::current_path() / "grondal-data").string();
}

} // namespace engine
