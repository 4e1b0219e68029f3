#pragma once

#include <string>

namespace engine {

// Facts about the running application.
class Application
{
public:
    static constexpr const char* VERSION = "0.0.1.0";
    static const char* version() { return VERSION; }

    // The data folder where saves and files written for game code live.
    static const std::string& persistentDataPath() { return s_persistentDataPath; }
    static void SetPersistentDataPath(std::string path) { s_persistentDataPath = std::move(path); }

private:
    static inline std::string s_persistentDataPath;
};

} // namespace engine
