#pragma once

#include <cstdint>
#include <string>

namespace VQGameplay {

// 64-bit integers and booleans in the engine's preference storage.
class PreferenceExtension
{
public:
    // As decimal text.
    static void SetLong(const std::string& key, int64_t value);
    // The default for a missing or empty text; 0 for text that is not a
    // decimal 64-bit integer (surrounding white space and a sign allowed).
    static int64_t GetLong(const std::string& key, int64_t defaultValue);
    // The integer 1 or 0.
    static void SetBool(const std::string& key, bool value);
    // True exactly when the integer stored is 1.
    static bool GetBool(const std::string& key, bool defaultValue = false);
};

} // namespace VQGameplay
