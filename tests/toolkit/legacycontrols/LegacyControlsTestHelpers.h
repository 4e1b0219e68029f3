#pragma once

#include "../controls/ControlsTestHelpers.h"

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace legacytest {

// Records "Start", "Stop" and Changed(x, y), like the newer controls' tests.
template <typename I> class Recorder : public I
{
public:
    void ControlChanged(const engine::Vector2& offset) override
    {
        last = offset;
        log.push_back(controlstest::Changed(offset.x, offset.y));
    }
    void ControlStop() override { log.push_back("Stop"); }
    void ControlStart() override { log.push_back("Start"); }

    std::vector<std::string> log;
    engine::Vector2 last;
};

// The controls' world on a 1000 x 600 screen, so pixels read as thousandths
// of the width.
struct LegacyWorld
{
    controlstest::ControlsWorld ui;
    ScreenSize screen{1000, 600};
};

} // namespace legacytest
