/*
 * Keeps four ordered lists of client ids in memory for one inventory id and writes them to the
 * store after changes. ConfigureSystem has to run first: it sets the id that each load and save
 * uses as sub-key, then fills the lists. After that the changing methods test the lists, edit them
 * and call Save, and some raise a static delegate whose second argument tells listeners which
 * inventory changed. The unlocked list gates the rest: Equip and UnEquip ignore an id that is not
 * in it, and SkipItemWithClientID ignores one that is.
 */
#include "template/economy/ItemInventory.h"

#include "services/facade/GantryCoreAccess.h"
#include "services/facade/Tarvo.h"
#include "template/economy/InventoryItemData.h"

#include <algorithm>

namespace VQGameplay {

namespace {

// An empty id never counts as a member, so the guards built on this reject it without a test of
// their own.
bool Contains(const std::vector<std::string>& list, const std::string& id)
{
    return !id.empty() && std::find(list.begin(), list.end(), id) != list.end();
}

// Takes out one occurrence; an id held twice stays in once, and an absent id changes nothing.
void RemoveFirst(std::vector<std::string>& list, const std::string& id)
{
    const auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end())
    {
        list.erase(it);
    }
}

} // namespace

void ItemInventory::ConfigureSystem(const std::vector<std::string>& defaultItems,
                                    const std::string& inventoryID)
{
    // Set before the loads below, which use it as their sub-key.
    m_inventoryId = inventoryID;
    m_seenItems = Tarvo::GetList<std::string>(SEEN_ITEMS, m_inventoryId);
    m_equippedItems = Tarvo::GetList<std::string>(EQUIPPED_ITEMS, m_inventoryId);
    m_skippedItems = Tarvo::GetList<std::string>(SKIPPED_ITEMS, m_inventoryId);
    m_unlockedItems = Tarvo::GetList<std::string>(UNLOCKED_ITEMS, m_inventoryId);

    const std::string oldItem = Tarvo::GetString(CURRENT_COSMETIC_ITEM, {}, m_inventoryId);
    if (!oldItem.empty())
    {
        // Needs the unlocked list loaded above, since Equip ignores ids outside it. When it adds
        // the item it also saves, so the new list is stored before the old key is deleted.
        Equip(oldItem);
        if (Gantry::CoreAccess* core = Gantry::Core())
        {
            core->DeleteKey(CURRENT_COSMETIC_ITEM, m_inventoryId);
        }
    }

    if (!m_unlockedItems.empty())
    {
        if (m_equippedItems.empty())
        {
            // Unlocks without anything equipped, for example after UnEquipAll, get the defaults
            // back. They are inserted directly, so ItemEquipped is not raised.
            m_equippedItems.insert(m_equippedItems.end(), defaultItems.begin(), defaultItems.end());
        }
    }
    else
    {
        // Filled directly instead of through UnlockItem and Equip, so a first start raises no
        // notifications and saves once, below.
        for (const std::string& item : defaultItems)
        {
            m_unlockedItems.push_back(item);
            m_equippedItems.push_back(item);
            m_seenItems.push_back(item);
        }
    }
    Save();
}

void ItemInventory::ConfigureSystem(const InventoryItemData& defaultItem, const std::string& inventoryID)
{
    ConfigureSystem(std::vector<std::string>{defaultItem.clientID}, inventoryID);
}

void ItemInventory::ConfigureSystem(const std::vector<std::shared_ptr<InventoryItemData>>& defaultItems,
                                    const std::string& inventoryID)
{
    std::vector<std::string> ids;
    for (const std::shared_ptr<InventoryItemData>& item : defaultItems)
    {
        // Null entries are dropped; the others keep their order.
        if (item != nullptr)
        {
            ids.push_back(item->clientID);
        }
    }
    ConfigureSystem(ids, inventoryID);
}

void ItemInventory::UnlockItem(const std::string& clientID)
{
    // A repeated unlock ends here, so it adds no duplicate and raises nothing.
    if (clientID.empty() || Contains(m_unlockedItems, clientID))
    {
        return;
    }
    m_unlockedItems.push_back(clientID);
    m_seenItems.push_back(clientID);
    // Listeners run before the write, so changes they make to the lists are covered by the save
    // below.
    ItemUnlocked.Invoke(clientID, m_inventoryId);
    Save();
}

void ItemInventory::LockItemWithClientId(const std::string& clientID)
{
    if (Contains(m_unlockedItems, clientID))
    {
        RemoveFirst(m_unlockedItems, clientID);
        Save();
    }
}

void ItemInventory::Equip(const std::string& clientID)
{
    if (!Contains(m_unlockedItems, clientID) || Contains(m_equippedItems, clientID))
    {
        return;
    }
    m_equippedItems.push_back(clientID);
    Save();
    // Raised after the save, so a listener finds the item both in the list and in the store.
    ItemEquipped.Invoke(clientID, m_inventoryId);
}

void ItemInventory::UnEquip(const std::string& clientID)
{
    if (!Contains(m_unlockedItems, clientID) || !Contains(m_equippedItems, clientID))
    {
        return;
    }
    RemoveFirst(m_equippedItems, clientID);
    Save();
    ItemUnEquipped.Invoke(clientID, m_inventoryId);
}

void ItemInventory::UnEquipAll()
{
    m_equippedItems.clear();
    Save();
}

void ItemInventory::SkipItemWithClientID(const std::string& clientID)
{
    if (!clientID.empty() && !Contains(m_unlockedItems, clientID))
    {
        m_skippedItems.push_back(clientID);
        m_seenItems.push_back(clientID);
        ItemSkipped.Invoke(clientID, m_inventoryId);
    }
    Save();
}

void ItemInventory::ClearSkippedItems()
{
    m_skippedItems.clear();
    Save();
}

void ItemInventory::RemoveFromSeenItems(const std::string& clientID)
{
    RemoveFirst(m_seenItems, clientID);
}

bool ItemInventory::HasUnlockedItem(const std::string& clientID) const
{
    return Contains(m_unlockedItems, clientID);
}

bool ItemInventory::HasEquippedItem(const std::string& clientID) const
{
    return Contains(m_equippedItems, clientID);
}

bool ItemInventory::HasSkippedItem(const std::string& clientID) const
{
    return Contains(m_skippedItems, clientID);
}

// Writes all four lists whichever one changed, which is how an earlier RemoveFromSeenItems gets
// stored.
void ItemInventory::Save()
{
    Tarvo::SetList(UNLOCKED_ITEMS, m_unlockedItems, m_inventoryId);
    Tarvo::SetList(EQUIPPED_ITEMS, m_equippedItems, m_inventoryId);
    Tarvo::SetList(SKIPPED_ITEMS, m_skippedItems, m_inventoryId);
    Tarvo::SetList(SEEN_ITEMS, m_seenItems, m_inventoryId);
    Tarvo::Save();
}

} // namespace VQGameplay
