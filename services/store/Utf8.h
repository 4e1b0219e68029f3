#pragma once

#include <string>
#include <string_view>

namespace VQCore::Utils {

// UTF-8 steps shared by the store's JSON writer and reader. Internal to the store.
class Utf8
{
public:
    // Decodes one UTF-8 sequence at text[pos]; returns its length, 0 when it is malformed
    // (truncated, overlong, a surrogate, beyond U+10FFFF).
    static size_t Decode(std::string_view text, size_t pos, char32_t& codePoint);
    static void Append(std::string& out, char32_t codePoint);
};

} // namespace VQCore::Utils
