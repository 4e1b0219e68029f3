#pragma once

#include "services/haptics/HapticsBase.h"

namespace VQHaptics::Haptics {

// Desktops have no vibration motor: unsupported, and a pulse that reaches it only logs.
class HapticsDesktop : public HapticsBase
{
public:
    bool IsSupported() override { return false; }
    void Trigger(int type) override;
};

} // namespace VQHaptics::Haptics
