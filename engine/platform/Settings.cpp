/*
 * Keeps one process-wide table of text settings, filled from a JSON file and overlaid by
 * environment variables at lookup time. Load empties the table before it reads, so a value given
 * to Set survives only if Set runs after Load. Get asks the environment first on each call and
 * falls back to the table.
 */
#include "engine/platform/Settings.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

bool Fail(std::string* error, std::string message)
{
    if (error != nullptr)
        *error = std::move(message);
    return false;
}

} // namespace

std::string Settings::EnvironmentName(std::string_view key)
{
    std::string name = ENVIRONMENT_PREFIX;
    // Letters are uppercased, digits kept and other characters become '_', so "ads.app-id2" gives
    // GRONDAL_ADS_APP_ID2. Keys such as "a.b" and "a_b" therefore share one variable.
    for (char c : key)
        name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c))
                                                                   : '_');
    return name;
}

bool Settings::Load(const std::string& dataDir, std::string* error)
{
    s_values.clear();
    // Set before any check, so loaded() reports that a load was tried, not that it succeeded.
    s_loaded = true;
    const std::filesystem::path path = std::filesystem::path(dataDir) / FILE_NAME;
    std::error_code code;
    if (!std::filesystem::exists(path, code))
        return true;
    const std::string where = "settings file '" + path.string() + "'";
    const auto size = std::filesystem::file_size(path, code);
    if (code)
        return Fail(error, where + ": cannot read it: " + code.message());
    if (size > MAX_FILE_BYTES)
        return Fail(error, where + ": larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    if (!file)
        return Fail(error, where + ": cannot read it");

    // With exceptions turned off, malformed or empty text yields a discarded value, caught below.
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return Fail(error, where + ": not a JSON object of text values");
    // Filled aside and moved in only after every entry passes, so one bad value leaves s_values
    // empty, not half filled.
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : document.items())
    {
        // The message names the key, never the value: values may be secrets.
        if (!value.is_string())
            return Fail(error, where + ": the value of \"" + key + "\" is not text");
        if (value.get_ref<const std::string&>().size() > MAX_VALUE_BYTES)
            return Fail(error, where + ": the value of \"" + key + "\" is longer than " +
                                   std::to_string(MAX_VALUE_BYTES) + " bytes");
        values.emplace(key, value.get<std::string>());
    }
    s_values = std::move(values);
    return true;
}

std::string Settings::Get(std::string_view key)
{
    const std::string name = EnvironmentName(key);
    // An overlong variable is cut to MAX_VALUE_BYTES, whereas Load rejects the file for one.
    if (const char* value = std::getenv(name.c_str()); value != nullptr && *value != '\0')
        return std::string(value).substr(0, MAX_VALUE_BYTES);
    const auto it = s_values.find(key);
    return it != s_values.end() ? it->second : std::string();
}

void Settings::Set(std::string_view key, std::string value)
{
    s_values.insert_or_assign(std::string(key), std::move(value));
}

void Settings::Reset()
{
    s_values.clear();
    s_loaded = false;
}

} // namespace engine
