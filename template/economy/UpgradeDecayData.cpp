/*
 * Registers the decay record with the type registry; UpgradeManager's GetValue and TryDecay use
 * its range and step only when enabled is set.
 */
#include "template/economy/UpgradeDecayData.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void UpgradeDecayData::Reflect(engine::TypeBuilder<UpgradeDecayData>& type)
{
    type.Field("minValue", &UpgradeDecayData::minValue);
    type.Field("maxValue", &UpgradeDecayData::maxValue);
    type.Field("enabled", &UpgradeDecayData::enabled);
    type.Field("decay", &UpgradeDecayData::decay);
}

} // namespace VQGameplay

ENGINE_REGISTER_RECORD(VQGameplay::UpgradeDecayData);
