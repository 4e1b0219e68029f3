/*
 * Registers the two string fields under the names content uses for them, and the class as an asset
 * type.
 */
#include "template/economy/InventoryItemData.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void InventoryItemData::Reflect(engine::TypeBuilder<InventoryItemData>& type)
{
    type.Field("clientID", &InventoryItemData::clientID);
    type.Field("displayImage", &InventoryItemData::displayImage);
}

} // namespace VQGameplay

ENGINE_REGISTER_ASSET(VQGameplay::InventoryItemData);
