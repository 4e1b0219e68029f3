/*
 * Lets game code trigger haptics and switch them on or off through a manager it does not own.
 * Initialise wraps an existing manager, and each call looks it up again through the stored
 * reference, because the manager's object can be destroyed while the accessor lives on. Tarvo's
 * haptic calls take the manager from GetHapticsManager and so bypass the forwarding methods here.
 */
#pragma once

#include "engine/core/Ref.h"
#include "services/facade/Gantry.h"
#include "services/haptics/HapticsManager.h"

#include <functional>
#include <memory>

// Haptics for game code; wraps the haptics manager (a component on the "Haptics" object). With
// the manager gone every call does nothing and the getters read false.
class Gantry::HapticsAccess
{
public:
    using HapticType = VQHaptics::Haptics::HapticsManager::HapticType;

    explicit HapticsAccess(VQHaptics::Haptics::HapticsManager* manager) : m_hapticsManager(manager) {}
    static bool Initialise(VQHaptics::Haptics::HapticsManager* manager)
    {
        if (Gantry::Haptics() != nullptr || manager == nullptr)
        {
            return false;
        }
        return Gantry::Install(std::make_unique<HapticsAccess>(manager));
    }

    void Trigger(HapticType type) const
    {
        // Fetched once, so the pointer checked is the pointer used.
        if (auto* manager = m_hapticsManager.Get())
            manager->Trigger(type);
    }
    // When the manager is gone, onComplete does not run. The defaults repeat those of
    // Tarvo::TriggerHapticsBurst, so change both together.
    void TriggerBurst(int hapticBurstAmount = 15, float timeBetweenHapticsBurst = 0.1f,
                      HapticType hapticType = HapticType::MEDIUM, bool useRealTime = false,
                      const std::function<void()>& onComplete = {}) const
    {
        if (auto* manager = m_hapticsManager.Get())
            manager->TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime,
                                  onComplete);
    }
    bool GetSupported() const
    {
        return m_hapticsManager.Get() != nullptr && m_hapticsManager.Get()->Supported();
    }
    bool GetEnabled() const { return m_hapticsManager.Get() != nullptr && m_hapticsManager.Get()->Enabled(); }
    void SetEnabled(bool enabled) const
    {
        if (auto* manager = m_hapticsManager.Get())
            manager->SetHapticsEnable(enabled);
    }
    // Null once the manager's object is gone.
    VQHaptics::Haptics::HapticsManager* GetHapticsManager() const { return m_hapticsManager.Get(); }

private:
    engine::Ref<VQHaptics::Haptics::HapticsManager> m_hapticsManager;
};
