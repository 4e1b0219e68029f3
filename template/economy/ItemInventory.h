#pragma once

#include "engine/core/Delegate.h"

#include <memory>
#include <string>
#include <vector>

namespace VQGameplay {

class InventoryItemData;

// Which cosmetic items the player has unlocked, equipped, skipped and seen, for one inventory id.
// The four lists live in the store under their keys with the inventory id as sub-key; every change
// except RemoveFromSeenItems is written and saved at once. Usable after ConfigureSystem.
class ItemInventory
{
public:
    static constexpr const char* UNLOCKED_ITEMS = "unlocked_items";
    static constexpr const char* EQUIPPED_ITEMS = "equiped_items";
    static constexpr const char* SKIPPED_ITEMS = "skipped_items";
    static constexpr const char* SEEN_ITEMS = "seen_cosmetics";
    // An older save's single equipped item: read once by ConfigureSystem, then deleted.
    static constexpr const char* CURRENT_COSMETIC_ITEM = "current_cosmetic";

    // (client id, inventory id). A raise walks a snapshot.
    static inline engine::Delegate<const std::string&, const std::string&> ItemEquipped;
    static inline engine::Delegate<const std::string&, const std::string&> ItemUnEquipped;
    static inline engine::Delegate<const std::string&, const std::string&> ItemUnlocked;
    static inline engine::Delegate<const std::string&, const std::string&> ItemSkipped;

    // Loads the lists, migrates the older single-item key, and on a first start (nothing unlocked)
    // unlocks, equips and marks seen the default items in order; then saves.
    void ConfigureSystem(const std::vector<std::string>& defaultItems, const std::string& inventoryID);
    void ConfigureSystem(const InventoryItemData& defaultItem, const std::string& inventoryID);
    void ConfigureSystem(const std::vector<std::shared_ptr<InventoryItemData>>& defaultItems,
                         const std::string& inventoryID);

    void UnlockItem(const std::string& clientID);
    // Removes it from the unlocked list only: it stays equipped, and nothing is raised.
    void LockItemWithClientId(const std::string& clientID);
    void Equip(const std::string& clientID);
    void UnEquip(const std::string& clientID);
    // Without notifications.
    void UnEquipAll();
    // Skipping an item already skipped appends it again.
    void SkipItemWithClientID(const std::string& clientID);
    void ClearSkippedItems();
    // In memory only; the next save stores it.
    void RemoveFromSeenItems(const std::string& clientID);

    // false for an empty id.
    bool HasUnlockedItem(const std::string& clientID) const;
    bool HasEquippedItem(const std::string& clientID) const;
    bool HasSkippedItem(const std::string& clientID) const;
    int NumberOfItemsUnlocked() const { return static_cast<int>(m_unlockedItems.size()); }
    int NumberOfCosmeticsSkipped() const { return static_cast<int>(m_skippedItems.size()); }
    // The live lists, in insertion order.
    std::vector<std::string>& GetUnlockedItems() { return m_unlockedItems; }
    std::vector<std::string>& GetEquippedItems() { return m_equippedItems; }
    std::vector<std::string>& GetSeenItems() { return m_seenItems; }

    const std::string& inventoryId() const { return m_inventoryId; }

private:
    void Save();

    std::string m_inventoryId;
    std::vector<std::string> m_unlockedItems;
    std::vector<std::string> m_equippedItems;
    std::vector<std::string> m_skippedItems;
    std::vector<std::string> m_seenItems;
};

} // namespace VQGameplay
