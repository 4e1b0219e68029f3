#include "tools/behaviours/FrameCounterWidget.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/Text.h"

#include <chrono>
#include <cmath>
#include <numeric>

void FrameCounterWidget::Reflect(engine::TypeBuilder<FrameCounterWidget>& type)
{
    type.Base<engine::Behaviour>();
}

void FrameCounterWidget::SetClock(Clock clock)
{
    s_clock = std::move(clock);
}

std::string FrameCounterWidget::FormatAverage(float value)
{
    // Hundredths, rounded half away from zero.
    const double hundredths = std::round(static_cast<double>(value) * 100.0);
    if (!std::isfinite(hundredths) || hundredths == 0.0)
        return "";
    const bool negative = hundredths < 0.0;
    const auto whole = static_cast<long long>(std::fabs(hundredths));
    std::string text = negative ? "-" : "";
    if (whole / 100 != 0)
        text += std::to_string(whole / 100);
    const long long fraction = whole % 100;
    if (fraction != 0)
    {
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

int64_t FrameCounterWidget::Now()
{
    if (s_clock)
        return s_clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void FrameCounterWidget::Awake()
{
    m_text = GetComponent<engine::Text>();
    m_lastTime = Now();
}

void FrameCounterWidget::Update()
{
    const int64_t now = Now();
    // Two frames within one millisecond (or a clock that went back) would give
    // an infinite or negative rate that poisons the whole average: such a
    // frame adds no sample and is counted into the next one.
    if (now <= m_lastTime)
        return;
    const float sample = 1.0f / (static_cast<float>(now - m_lastTime) / 1000.0f);
    m_fps.push_front(sample);
    if (m_fps.size() > MAX_SAMPLES)
        m_fps.pop_back();
    const float average =
        std::accumulate(m_fps.begin(), m_fps.end(), 0.0f) / static_cast<float>(m_fps.size());
    if (engine::Text* text = m_text.Get())
        text->SetText("FPS: " + FormatAverage(average));
    m_lastTime = now;
}

ENGINE_REGISTER_COMPONENT(FrameCounterWidget);
