#pragma once

#include "engine/content/ContentFwd.h"
#include "toolkit/controls/VQControlBase.h"

namespace VQGameplay {

// Reports the finger's offset from where the press began, in screen widths,
// times the settings' outputScale. Inside the dead zone (twice the offset's
// length at most deadZoneMin) nothing is sent and the last output stands;
// deadZoneMax is not used.
class VQOffsetControl : public VQControlBase
{
public:
    VQOffsetControl();
    ~VQOffsetControl() override;

    static void Reflect(engine::TypeBuilder<VQOffsetControl>& type);

    VirtualControlSettings& Settings() { return m_settings; }
    const VirtualControlSettings& Settings() const { return m_settings; }
    const VirtualControlSettings& GetControlSettings() const override { return m_settings; }

protected:
    void UpdateControl(const engine::Vector3& mousePosition, float screenWidth) override;

private:
    VirtualControlSettings m_settings;
};

} // namespace VQGameplay
