#pragma once

#include <string>

namespace engine {

// Facts about the running application.
class Application
{
public:
    static constexpr const char* VERSION = "0.0.1.0";
    static const char* version() { return VERSION; }

    // Where saves live when no data dir is given: $XDG_DATA_HOME/grondal (an absolute
    // $XDG_DATA_HOME only), else ~/.local/share/grondal, else grondal-data in the working folder.
    static std::string DefaultPersistentDataPath();

    // The data folder where saves and files written for game code live.
    static const std::string& persistentDataPath() { return s_persistentDataPath; }
    static void SetPersistentDataPath(std::string path) { s_persistentDataPath = std::move(path); }

    // What the quit path could not do (a final save that failed), in one line; empty when it did
    // all. The program tells the player and exits non-zero.
    static const std::string& quitFailure() { return s_quitFailure; }
    static void SetQuitFailure(std::string message) { s_quitFailure = std::move(message); }

private:
    static inline std::string s_persistentDataPath;
    static inline std::string s_quitFailure;
};

} // namespace engine
