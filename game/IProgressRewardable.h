#pragma once

#include <memory>
#include <string>

namespace VQGameplay {
class InventoryItemData;
}

// Something that hands out cosmetic items as the player progresses. Nothing
// in the game implements it yet; the hub carries it for games that do.
class IProgressRewardable
{
public:
    virtual ~IProgressRewardable() = default;
    virtual bool HasUnlockedAllProgressRewardItems() = 0;
    virtual std::shared_ptr<VQGameplay::InventoryItemData> GetNextProgressRewardUnlock() = 0;
    virtual void UnlockItemWithClientId(const std::string& clientID, bool equip) = 0;
    virtual void SkipItemWithClientId(const std::string& clientID) = 0;
};
