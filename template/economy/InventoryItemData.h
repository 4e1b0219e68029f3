#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/ScriptableObject.h"

#include <string>

namespace VQGameplay {

// One cosmetic item of a shop: the client id the inventory stores, and the sprite a shop shows.
class InventoryItemData : public engine::ScriptableObject
{
public:
    std::string clientID;
    // Sprite name, as engine::Image takes it.
    std::string displayImage;

    static void Reflect(engine::TypeBuilder<InventoryItemData>& type);
};

} // namespace VQGameplay
