#pragma once

#include <cstddef>

namespace engine {

// Where mixed sound goes. The mixer runs on the main thread, once per frame,
// and hands its frames (interleaved stereo float at AudioFormat's rate) to
// the backend.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    // Whether a device consumes the frames. With one, the device's appetite
    // sets how far sources advance; without one, the frame clock does.
    virtual bool realtime() const = 0;
    // Frames the backend takes now without running ahead of the device.
    // Never blocks.
    virtual size_t FramesWanted() = 0;
    // Takes `frames` stereo frames (2 * frames floats). Never blocks.
    virtual void Submit(const float* samples, size_t frames) = 0;
};

} // namespace engine
