/*
 * Turns 64-bit integers into text and booleans into integers for PlayerPrefs, and back again on
 * reading. Stored text that cannot be read as a number becomes 0, not the caller's default.
 */
#include "toolkit/utilities/PreferenceExtension.h"

#include "engine/platform/PlayerPrefs.h"

#include <cctype>
#include <charconv>

namespace VQGameplay {

namespace {

int64_t ParseLong(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    // from_chars accepts a minus sign but no plus, so a plus is skipped by hand.
    if (begin < end && text[begin] == '+')
        ++begin;
    int64_t value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    const auto [at, error] = std::from_chars(first, last, value);
    // The whole text must be used up: "42" gives 42, while "12x" stops early and gives 0, as does
    // a number too large for 64 bits.
    if (error != std::errc() || at != last || first == last)
        return 0;
    return value;
}

} // namespace

void PreferenceExtension::SetLong(const std::string& key, int64_t value)
{
    engine::PlayerPrefs::SetString(key, std::to_string(value));
}

int64_t PreferenceExtension::GetLong(const std::string& key, int64_t defaultValue)
{
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    if (text.empty())
        return defaultValue;
    return ParseLong(text);
}

void PreferenceExtension::SetBool(const std::string& key, bool value)
{
    engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

bool PreferenceExtension::GetBool(const std::string& key, bool defaultValue)
{
    // A stored 2 reads as false, whatever the default.
    return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

} // namespace VQGameplay
