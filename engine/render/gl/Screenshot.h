#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::gl {

// Writes frames read back from the renderer to image files.
class Screenshot
{
public:
    // RGBA pixels, rows from the top down, to a PNG file. False with a
    // message naming the file when it cannot be written.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                         std::string* error = nullptr);
};

} // namespace engine::gl
