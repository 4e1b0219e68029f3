#pragma once

#include "engine/content/ContentFwd.h"
#include "toolkit/controls/VQControlBase.h"

namespace VQGameplay {

// Reports how far the finger moved since the previous frame, in screen widths,
// times the settings' outputScale. The dead-zone settings are not used.
class VQDragControl : public VQControlBase
{
public:
    VQDragControl();
    ~VQDragControl() override;

    static void Reflect(engine::TypeBuilder<VQDragControl>& type);

    VirtualControlSettings& Settings() { return m_settings; }
    const VirtualControlSettings& Settings() const { return m_settings; }
    const VirtualControlSettings& GetControlSettings() const override { return m_settings; }

protected:
    void UpdateControl(const engine::Vector3& mousePosition, float screenWidth) override;

private:
    VirtualControlSettings m_settings;
};

} // namespace VQGameplay
