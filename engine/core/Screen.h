#pragma once

namespace engine {

// The size of the game's view in pixels. The window backend keeps it up to
// date; headless runs use the size from the command line.
class Screen
{
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    // Dots per inch; 0 when unknown.
    static float dpi() { return s_dpi; }
    static void SetSize(int width, int height)
    {
        s_width = width > 0 ? width : 1;
        s_height = height > 0 ? height : 1;
    }
    static void SetDpi(float dpi) { s_dpi = dpi; }

private:
    static inline int s_width = 1280;
    static inline int s_height = 720;
    static inline float s_dpi = 0.0f;
};

} // namespace engine
