#pragma once

#include <functional>

namespace VQHaptics::Haptics {

// Short vibration pulses. Stand-in until the haptics service arrives: desktop devices have no
// haptics, so pulses are counted and nothing vibrates.
class HapticsManager
{
public:
    enum class HapticType
    {
        SELECTION = 0,
        LIGHT = 1,
        MEDIUM = 2,
        HEAVY = 3,
        NOTIFICATION = 4,
        SUCCESS = 5,
        WARNING = 6,
        FAIL = 7,
    };

    void Initialise() {}
    bool Enabled() const { return m_enabled; }
    bool Supported() const { return false; }
    void SetHapticsEnable(bool enabled) { m_enabled = enabled; }

    void Trigger(HapticType type) { ++m_triggerCount; }
    // Completes at once: there is nothing to wait for without a device.
    void TriggerBurst(int hapticBurstAmount = 15, float timeBetweenHapticsBurst = 0.1f,
                      HapticType hapticType = HapticType::MEDIUM, bool useRealTime = false,
                      const std::function<void()>& onComplete = {})
    {
        m_triggerCount += hapticBurstAmount > 0 ? hapticBurstAmount : 0;
        if (onComplete)
        {
            onComplete();
        }
    }

    int GetTriggerCount() const { return m_triggerCount; }

private:
    bool m_enabled = true;
    int m_triggerCount = 0;
};

} // namespace VQHaptics::Haptics
