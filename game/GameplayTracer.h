#pragma once

#include <cstdio>
#include <functional>

// Prints every notification of the gameplay hub, the services' core events and
// the screen stack's changes, one line each:
// "F<frame> <SlotName> <payload>". Subscribes like any other receiver, so the
// hub itself stays free of recording. Only one tracer is active at a time.
class GameplayTracer
{
public:
    using FrameSource = std::function<long long()>;

    GameplayTracer(std::FILE* out, FrameSource frame);
    ~GameplayTracer();
    GameplayTracer(const GameplayTracer&) = delete;
    GameplayTracer& operator=(const GameplayTracer&) = delete;

    // Writes one line (also used for the game flow's own notifications).
    static void Line(const char* slot, const char* payload = "");
};
