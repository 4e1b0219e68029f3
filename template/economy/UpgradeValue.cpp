/*
 * Binds an upgrade's growth settings to the names they are registered under; content refers to a
 * setting by the quoted string, so renaming a member must leave its string as it is.
 */
#include "template/economy/UpgradeValue.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void UpgradeValue::Reflect(engine::TypeBuilder<UpgradeValue>& type)
{
    type.Field("exponential", &UpgradeValue::exponential);
    type.Field("quadratic", &UpgradeValue::quadratic);
    type.Field("initialValue", &UpgradeValue::initialValue);
    type.Field("increaseValue", &UpgradeValue::increaseValue);
    type.Field("maxValue", &UpgradeValue::maxValue);
    type.Field("decay", &UpgradeValue::decay);
    type.Field("manualEntry", &UpgradeValue::manualEntry);
}

} // namespace VQGameplay

ENGINE_REGISTER_RECORD(VQGameplay::UpgradeValue);
