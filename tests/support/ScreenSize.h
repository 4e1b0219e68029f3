#pragma once

#include "engine/core/Screen.h"

// Sets the screen size for a test. The size is process-wide, so it is put back afterwards.
class ScreenSize
{
public:
    ScreenSize(int width, int height) : m_width(engine::Screen::width()), m_height(engine::Screen::height())
    {
        engine::Screen::SetSize(width, height);
    }
    ~ScreenSize() { engine::Screen::SetSize(m_width, m_height); }
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;

private:
    int m_width;
    int m_height;
};
