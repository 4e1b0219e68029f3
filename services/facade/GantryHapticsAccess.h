#pragma once

#include "services/facade/Gantry.h"
#include "services/haptics/HapticsManager.h"

#include <memory>

// Haptics for game code; wraps the haptics service.
class Gantry::HapticsAccess
{
public:
    explicit HapticsAccess(std::unique_ptr<VQHaptics::Haptics::HapticsManager> manager)
        : m_hapticsManager(std::move(manager))
    {}
    static bool Initialise(std::unique_ptr<VQHaptics::Haptics::HapticsManager> manager)
    {
        if (Gantry::Haptics() != nullptr || !manager)
        {
            return false;
        }
        return Gantry::Install(std::make_unique<HapticsAccess>(std::move(manager)));
    }

    bool GetEnabled() const { return m_hapticsManager->Enabled(); }
    VQHaptics::Haptics::HapticsManager& GetHapticsManager() const { return *m_hapticsManager; }

private:
    std::unique_ptr<VQHaptics::Haptics::HapticsManager> m_hapticsManager;
};
