/*
 * Filters vibration pulses and passes them to a device layer. Initialise or SetDevice must supply
 * the device first; until then Trigger does nothing. Bursts run as routines that call Trigger for
 * each pulse, while Update turns presses on UI controls into pulses requested through Tarvo. The
 * player setting is held in memory and written through Tarvo when it changes.
 */
#include "services/haptics/HapticsManager.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/math/Rng.h"
#include "engine/routines/Routine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "services/analytics/PlayerInteractionSchema.h"
#include "services/facade/GantryAnalyticsAccess.h"
#include "services/facade/GantryHapticsAccess.h"
#include "services/facade/Tarvo.h"
#include "services/store/BucketHaptic.h"

#include <algorithm>

namespace VQHaptics::Haptics {

void HapticsManager::Reflect(engine::TypeBuilder<HapticsManager>& type)
{
    type.Base<engine::Behaviour>();
}

void HapticsManager::Initialise()
{
    // A device given earlier through SetDevice is kept; only its support is read again below.
    if (!m_haptics)
        m_haptics = HapticsBase::CreateForPlatform();
    m_supported = m_haptics->IsSupported();
    m_hapticsEnabled = Tarvo::GetBool(VQCore::SaveData::BucketHaptic::HAPTIC_ENABLED, true);
}

void HapticsManager::SetDevice(std::unique_ptr<HapticsBase> device)
{
    m_haptics = std::move(device);
    // A null device counts as unsupported, which turns pulses off.
    m_supported = m_haptics != nullptr && m_haptics->IsSupported();
}

void HapticsManager::SetHapticsEnable(bool enabled)
{
    m_hapticsEnabled = enabled;
    Tarvo::SetBool(VQCore::SaveData::BucketHaptic::HAPTIC_ENABLED, enabled);
    using VQAnalytics::Analytics::PlayerInteractionSchema;
    if (Gantry::AnalyticsAccess* analytics = Gantry::Analytics())
        analytics->AddEvent(PlayerInteractionSchema(
            "Haptics", PlayerInteractionSchema::InteractionAction::TOGGLED, enabled ? 1 : 0));
}

void HapticsManager::Trigger(HapticType type)
{
    if (!m_haptics || !m_supported || !m_hapticsEnabled)
        return;
    // Counted after the checks, so suppressed pulses don't show in GetTriggerCount.
    ++m_triggerCount;
    m_haptics->Trigger(static_cast<int>(type));
}

engine::RoutineHandle HapticsManager::TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst,
                                                   HapticType hapticType, bool useRealTime, Action onComplete)
{
    return StartRoutine(
        Burst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime, std::move(onComplete)));
}

engine::Routine HapticsManager::Burst(int amount, float gap, HapticType type, bool useRealTime,
                                      Action onComplete)
{
    // Each burst draws one seed and then uses its own generator, so bursts running side by side
    // don't share a random sequence.
    engine::Rng random(engine::Random::Global().NextUInt32());
    const float safeGap = std::max(gap, 0.0f);
    for (int i = 0; i < amount; ++i)
    {
        // The setting is checked again at each pulse: switching haptics off mid-burst silences the
        // rest, but the waits and onComplete still run.
        Trigger(type);
        // A gap of 0.1 and a draw of 0.5 wait 0.05 seconds. The last pulse is followed by a wait
        // too.
        const float wait = safeGap * random.Value01Exclusive();
        if (useRealTime)
            co_await engine::Wait::SecondsRealtime(wait);
        else
            co_await engine::Wait::Seconds(wait);
    }
    if (onComplete)
        onComplete();
}

void HapticsManager::Update()
{
    if (!m_hapticsEnabled || !engine::Input::GetMouseButtonDown(0))
        return;
    engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* selected = events != nullptr ? events->currentSelectedGameObject() : nullptr;
    // The null test must come first, as the other two tests use the object.
    if (selected == nullptr || selected->GetComponent<engine::Selectable>() == nullptr ||
        selected->CompareTag(DONT_TRIGGER_TAG))
        return;
    Tarvo::TriggerHaptics(HapticType::SELECTION);
}

} // namespace VQHaptics::Haptics

ENGINE_REGISTER_COMPONENT(VQHaptics::Haptics::HapticsManager);
