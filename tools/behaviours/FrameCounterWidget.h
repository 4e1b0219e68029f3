#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace engine {
class Text;
} // namespace engine

// Shows the frame rate, averaged over the last 30 frames, in the UI text on
// its object: "FPS: " and the average with at most two decimals.
class FrameCounterWidget : public engine::Behaviour
{
public:
    static constexpr size_t MAX_SAMPLES = 30;
    // Milliseconds of a monotonic clock.
    using Clock = std::function<int64_t()>;

    static void Reflect(engine::TypeBuilder<FrameCounterWidget>& type);

    // The clock to read; a steady clock unless a test sets one (before the
    // component comes alive).
    static void SetClock(Clock clock);

    // Newest first.
    const std::deque<float>& samples() const { return m_fps; }
    // The average number in the "#.##" pattern: no leading zero before the
    // point, no trailing zeros, empty for zero.
    static std::string FormatAverage(float value);

    void Awake() override;
    void Update() override;

private:
    static int64_t Now();

    engine::Ref<engine::Text> m_text;
    int64_t m_lastTime = 0;
    std::deque<float> m_fps;
    static inline Clock s_clock;
};
