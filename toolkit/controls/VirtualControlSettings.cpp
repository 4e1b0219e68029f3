/*
 * Lists the settings by name and registers them as a record, which the joystick's own settings
 * record names as its base.
 */
#include "toolkit/controls/VirtualControlSettings.h"

#include "engine/content/TypeRegistry.h"

void VirtualControlSettings::Reflect(engine::TypeBuilder<VirtualControlSettings>& type)
{
    type.Field("outputScale", &VirtualControlSettings::outputScale);
    type.Field("deadZoneMin", &VirtualControlSettings::deadZoneMin);
    type.Field("deadZoneMax", &VirtualControlSettings::deadZoneMax);
    type.Field("useDPI", &VirtualControlSettings::useDPI);
}

ENGINE_REGISTER_RECORD(VirtualControlSettings);
