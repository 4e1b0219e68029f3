#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace VQCore::Utils {

// The text encoding of a compressed bucket: UTF-8 text, gzip, then Base64 (standard alphabet,
// with padding).
class Compression
{
public:
    // The decoder stops beyond this, so a small crafted text cannot fill memory. A bucket of
    // 10,000 keys is well under a megabyte.
    static constexpr size_t MAX_DECOMPRESSED_BYTES = 16u * 1024u * 1024u;

    // Base64 of the gzip of the text's bytes; nullopt only when the compressor fails.
    static std::optional<std::string> CompressStringGZip(std::string_view text, std::string* error = nullptr);
    // The reverse: nullopt, with the reason, for text that is not Base64, bytes that are not one
    // whole gzip member (bad header, bad CRC or length, truncated, trailing bytes), a result
    // beyond MAX_DECOMPRESSED_BYTES, or a result that is not UTF-8.
    static std::optional<std::string> DecompressStringGZip(std::string_view text,
                                                           std::string* error = nullptr);

    static std::string ToBase64(std::string_view bytes);
    // Strict: length a multiple of four, padding only at the end, no white space.
    static std::optional<std::string> FromBase64(std::string_view text);

    static std::optional<std::string> GZip(std::string_view bytes, std::string* error = nullptr);
    static std::optional<std::string> GUnzip(std::string_view bytes, size_t maxBytes = MAX_DECOMPRESSED_BYTES,
                                             std::string* error = nullptr);
};

} // namespace VQCore::Utils
