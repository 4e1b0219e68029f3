#pragma once

#include "engine/render/RenderBackend.h"

#include <cstdint>

namespace engine {

// Draws nothing: headless runs. Counts frames so callers can tell it ran.
class NullRenderBackend : public RenderBackend
{
public:
    void Render(const RenderFrame&) override { ++m_frames; }
    bool WantsFrames() const override { return false; }
    int64_t framesRendered() const { return m_frames; }

private:
    int64_t m_frames = 0;
};

} // namespace engine
