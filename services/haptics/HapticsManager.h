#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/routines/RoutineScheduler.h"
#include "services/haptics/HapticsBase.h"

#include <functional>
#include <memory>

namespace VQHaptics::Haptics {

// Short vibration pulses: single pulses of a type, bursts with random gaps, and an automatic
// SELECTION pulse on every press of a selectable UI control not tagged "DontTriggerHaptic". A pulse
// reaches the device only when it is supported and the player setting ("haptic_enabled", default
// on) is on. Lives on its own object "Haptics", kept across scene loads.
class HapticsManager : public engine::Behaviour
{
public:
    using Action = std::function<void()>;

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

    static constexpr const char* OBJECT_NAME = "Haptics";
    static constexpr const char* DONT_TRIGGER_TAG = "DontTriggerHaptic";

    // Takes the platform's device layer (unless one was given) and reads the setting.
    void Initialise();
    // Uses `device` instead of the platform's (tests, other platforms); support is read from it.
    void SetDevice(std::unique_ptr<HapticsBase> device);

    bool Enabled() const { return m_hapticsEnabled; }
    bool Supported() const { return m_supported; }
    // Writes the setting and sends a "player_interaction" event.
    void SetHapticsEnable(bool enabled);

    void Trigger(HapticType type);
    // amount pulses of hapticType, each followed by a wait of gap * r (r uniform in [0, 1), a
    // negative gap counts as 0; still at least a frame), then onComplete. With amount 0 or less
    // onComplete comes on the routine's first step. Real or scaled time. Bursts run side by side.
    engine::RoutineHandle TriggerBurst(int hapticBurstAmount = 15, float timeBetweenHapticsBurst = 0.1f,
                                       HapticType hapticType = HapticType::MEDIUM, bool useRealTime = false,
                                       Action onComplete = {});

    // Pulses that reached the device layer.
    int GetTriggerCount() const { return m_triggerCount; }

    void Update() override;

    static void Reflect(engine::TypeBuilder<HapticsManager>& type);

private:
    engine::Routine Burst(int amount, float gap, HapticType type, bool useRealTime, Action onComplete);

    std::unique_ptr<HapticsBase> m_haptics;
    bool m_supported = false;
    bool m_hapticsEnabled = true;
    int m_triggerCount = 0;
};

} // namespace VQHaptics::Haptics
