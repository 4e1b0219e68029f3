/*
 * Checks that a buffer holds a whole RGBA image, then writes it as a PNG through stb_image_write.
 */
#include "engine/render/gl/Screenshot.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine::gl {

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                          std::string* error)
{
    // Widening before the multiplication avoids int overflow. A 2 x 2 image needs 16 bytes;
    // surplus bytes are accepted and not written.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    {
        if (error != nullptr)
            *error = "no frame to write to '" + path + "'";
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0)
    {
        if (error != nullptr)
            *error = "cannot write the screenshot '" + path + "'";
        return false;
    }
    return true;
}

} // namespace engine::gl
