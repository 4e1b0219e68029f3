#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// Deployment settings: endpoint hosts, application ids and API keys. They come from the file
// "settings.json" in the data dir (one JSON object of string values) and from the environment,
// which overrides the file: the key "analytics_endpoint_host" is read from
// GRONDAL_ANALYTICS_ENDPOINT_HOST (an empty variable does not). Nothing is compiled in; a missing
// setting reads as empty.
// Values may be secrets: nothing here ever logs one, and callers must not either.
// Main thread only.
class Settings
{
public:
    static constexpr const char* FILE_NAME = "settings.json";
    static constexpr const char* ENVIRONMENT_PREFIX = "GRONDAL_";
    // Limits on the file (it is outside input).
    static constexpr size_t MAX_FILE_BYTES = 64 * 1024;
    static constexpr size_t MAX_VALUE_BYTES = 4096;

    Settings() = delete;

    // Reads dataDir/settings.json (a missing file is no error). A broken file leaves the file's
    // settings empty and returns false with `error` naming the file and what is wrong (never a
    // value). Environment overrides apply either way.
    static bool Load(const std::string& dataDir, std::string* error = nullptr);
    static bool loaded() { return s_loaded; }

    // The environment's value when set, else the file's, else empty.
    static std::string Get(std::string_view key);
    // Sets a value in place of the file's (tests, tools); the environment still wins.
    static void Set(std::string_view key, std::string value);
    // Forgets every value read or set.
    static void Reset();

    // The environment variable that overrides `key`.
    static std::string EnvironmentName(std::string_view key);

private:
    static inline std::map<std::string, std::string, std::less<>> s_values;
    static inline bool s_loaded = false;
};

} // namespace engine
