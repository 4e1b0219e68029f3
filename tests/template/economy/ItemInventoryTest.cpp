/*
 * Pins down how an item inventory keeps its unlocked, equipped, skipped and seen lists, and when a
 * change to them reaches the saved data. The tests drive the inventory through its own calls and
 * compare up to three views: its getters, the stored lists read through Tarvo, and the events
 * recorded by Listen. Where a change must be proved to be saved and not merely held in memory,
 * Restart stands between the change and the read. The last test leaves the inventory aside and
 * checks the analytics record of a shop cosmetic.
 */
#include "EconomyServices.h"

#include "services/analytics/DebugProvider.h"
#include "services/facade/GantryAnalyticsAccess.h"
#include "services/facade/Tarvo.h"
#include "template/economy/InventoryItemData.h"
#include "template/economy/ItemInventory.h"
#include "template/economy/ShopCosmeticAnalytics.h"

using VQCore::Utils::JsonValue;
using VQGameplay::ItemInventory;
using Strings = std::vector<std::string>;

namespace {

constexpr const char* INVENTORY = "_hats";

class ItemInventoryTest : public economy_test::EconomyServices
{
protected:
    // The base is given the keys that this fixture reads or writes. The old single-item key is
    // among them because the migration test stores a value under it.
    ItemInventoryTest()
        : EconomyServices({ItemInventory::UNLOCKED_ITEMS, ItemInventory::EQUIPPED_ITEMS,
                           ItemInventory::SKIPPED_ITEMS, ItemInventory::SEEN_ITEMS,
                           ItemInventory::CURRENT_COSMETIC_ITEM})
    {}
    void TearDown() override
    {
        // The four events are static and outlive the fixture, while the recorders added by Listen
        // capture this. Clearing them keeps a later test from calling into a destroyed fixture.
        for (auto* slot : {&ItemInventory::ItemEquipped, &ItemInventory::ItemUnEquipped,
                           &ItemInventory::ItemUnlocked, &ItemInventory::ItemSkipped})
        {
            slot->Clear();
        }
        EconomyServices::TearDown();
    }
    // Reads past the inventory object, so a test can tell what has been stored from what the
    // object holds.
    static Strings Stored(const char* key) { return Tarvo::GetList<std::string>(key, INVENTORY); }
    static void Store(const char* key, const Strings& items) { Tarvo::SetList(key, items, INVENTORY); }

    // Every raise as "<slot> <client id> <inventory id>".
    void Listen()
    {
        // Builds one recorder per event, so that raises of different events land in a single list
        // and their order can be checked. The inner lambda copies the pointer to a string literal,
        // which stays valid after Listen returns. The tests call Listen after ConfigureSystem, so
        // whatever the configuration raises is not recorded.
        const auto record = [this](const char* slot) {
            return [this, slot](const std::string& id, const std::string& inventory) {
                raised.push_back(std::string(slot) + " " + id + " " + inventory);
            };
        };
        ItemInventory::ItemEquipped.Add(this, record("equipped"));
        ItemInventory::ItemUnEquipped.Add(this, record("unequipped"));
        ItemInventory::ItemUnlocked.Add(this, record("unlocked"));
        ItemInventory::ItemSkipped.Add(this, record("skipped"));
    }

    ItemInventory inventory;
    Strings raised;
};

} // namespace

TEST_F(ItemInventoryTest, FirstStartUnlocksEquipsAndShowsTheDefaults)
{
    inventory.ConfigureSystem(Strings{"A", "B"}, INVENTORY);

    EXPECT_EQ(inventory.GetUnlockedItems(), (Strings{"A", "B"}));
    EXPECT_EQ(inventory.GetEquippedItems(), (Strings{"A", "B"}));
    EXPECT_EQ(inventory.GetSeenItems(), (Strings{"A", "B"}));
    // Saved at once: a new run reads the same lists back.
    Restart();
    EXPECT_EQ(Stored(ItemInventory::UNLOCKED_ITEMS), (Strings{"A", "B"}));
    EXPECT_EQ(Stored(ItemInventory::EQUIPPED_ITEMS), (Strings{"A", "B"}));
    EXPECT_EQ(Stored(ItemInventory::SEEN_ITEMS), (Strings{"A", "B"}));
}

TEST_F(ItemInventoryTest, ALaterStartEquipsTheDefaultsOnlyWhenNothingIsEquipped)
{
    struct Case
    {
        const char* name;
        Strings equipped;
        Strings expected;
    };
    const Case cases[] = {{"nothing equipped", {}, {"A", "B"}}, {"one equipped", {"C"}, {"C"}}};
    for (const Case& c : cases)
    {
        // Both lists are written anew for each case, which replaces what the inventory of the
        // previous pass saved.
        Store(ItemInventory::UNLOCKED_ITEMS, {"A", "C"});
        Store(ItemInventory::EQUIPPED_ITEMS, c.equipped);
        ItemInventory later;
        // With nothing equipped, A and B are both equipped although B is not unlocked, so the
        // equipped list is not always a part of the unlocked one. With C equipped the defaults are
        // left out altogether.
        later.ConfigureSystem(Strings{"A", "B"}, INVENTORY);
        EXPECT_EQ(later.GetEquippedItems(), c.expected) << c.name;
        // The defaults are not unlocked by this.
        EXPECT_EQ(later.GetUnlockedItems(), (Strings{"A", "C"})) << c.name;
        EXPECT_FALSE(later.HasUnlockedItem("B")) << c.name;
    }
}

TEST_F(ItemInventoryTest, TheOldSingleItemKeyIsEquippedWhenUnlockedAndAlwaysDeleted)
{
    struct Case
    {
        const char* name;
        Strings unlocked;
        Strings expectedEquipped;
    };
    const Case cases[] = {
        {"unlocked item", {"A", "C"}, {"C"}},
        // Nothing equipped by the migration, so the defaults are.
        {"locked item", {"A"}, {"A"}},
    };
    for (const Case& c : cases)
    {
        Store(ItemInventory::UNLOCKED_ITEMS, c.unlocked);
        Store(ItemInventory::EQUIPPED_ITEMS, {});
        // The equipped list is empty and the old key names C. If C is unlocked it is equipped, the
        // list is no longer empty and the default A stays out.
        Tarvo::SetString(ItemInventory::CURRENT_COSMETIC_ITEM, "C", INVENTORY);
        ItemInventory migrated;
        migrated.ConfigureSystem(Strings{"A"}, INVENTORY);
        EXPECT_EQ(migrated.GetEquippedItems(), c.expectedEquipped) << c.name;
        // The key goes in both cases, so a locked item is not tried again at a later start.
        EXPECT_FALSE(store().GetValue(ItemInventory::CURRENT_COSMETIC_ITEM, INVENTORY).has_value()) << c.name;
    }
    Restart();
    // The fallback comes back after the restart only if the deletion itself was saved.
    EXPECT_EQ(Tarvo::GetString(ItemInventory::CURRENT_COSMETIC_ITEM, "gone", INVENTORY), "gone");
}

TEST_F(ItemInventoryTest, ChangesAreSavedAndRaisedOnlyWhenTheyApply)
{
    inventory.ConfigureSystem(Strings{"A"}, INVENTORY);
    Listen();

    inventory.Equip("B"); // locked: nothing
    inventory.UnlockItem("B");
    inventory.UnlockItem("B"); // already unlocked: nothing
    // An empty id is neither stored nor raised.
    inventory.UnlockItem("");
    inventory.Equip("B");
    inventory.Equip("B"); // already equipped: nothing
    inventory.UnEquip("A");
    inventory.UnEquip("Z");              // never unlocked: nothing
    inventory.SkipItemWithClientID("B"); // unlocked: not added
    inventory.SkipItemWithClientID("S");
    inventory.SkipItemWithClientID("S"); // appended again

    // Eleven calls lead to five raises, in the order of the calls that applied. Each entry ends
    // with the inventory id given to ConfigureSystem, which lets a listener tell several
    // inventories apart.
    EXPECT_EQ(raised, (Strings{"unlocked B _hats", "equipped B _hats", "unequipped A _hats",
                               "skipped S _hats", "skipped S _hats"}));
    Restart();
    EXPECT_EQ(Stored(ItemInventory::UNLOCKED_ITEMS), (Strings{"A", "B"}));
    EXPECT_EQ(Stored(ItemInventory::EQUIPPED_ITEMS), (Strings{"B"}));
    EXPECT_EQ(Stored(ItemInventory::SKIPPED_ITEMS), (Strings{"S", "S"}));
    // B is listed once although it was unlocked and then equipped. S is listed twice, because each
    // accepted skip appends to the seen list as well as to the skipped one.
    EXPECT_EQ(Stored(ItemInventory::SEEN_ITEMS), (Strings{"A", "B", "S", "S"}));
}

TEST_F(ItemInventoryTest, LockingKeepsTheItemEquippedAndRaisesNothing)
{
    inventory.ConfigureSystem(Strings{"A", "B"}, INVENTORY);
    Listen();
    // Locking takes the item out of the unlocked list only, and stores that list at once. Code
    // that also wants the item taken off has to unequip it separately.
    inventory.LockItemWithClientId("A");
    EXPECT_FALSE(inventory.HasUnlockedItem("A"));
    EXPECT_TRUE(inventory.HasEquippedItem("A"));
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(Stored(ItemInventory::UNLOCKED_ITEMS), (Strings{"B"}));

    // Unlike UnEquip, this empties and stores the list without an event, so listeners do not learn
    // of it.
    inventory.UnEquipAll();
    EXPECT_TRUE(inventory.GetEquippedItems().empty());
    EXPECT_TRUE(Stored(ItemInventory::EQUIPPED_ITEMS).empty());
    EXPECT_TRUE(raised.empty());
}

TEST_F(ItemInventoryTest, RemovingFromSeenWaitsForTheNextSave)
{
    inventory.ConfigureSystem(Strings{"A", "B"}, INVENTORY);
    // Changes the list in the object only; the stored copy still holds A until some other call
    // saves.
    inventory.RemoveFromSeenItems("A");
    EXPECT_EQ(inventory.GetSeenItems(), (Strings{"B"}));
    EXPECT_EQ(Stored(ItemInventory::SEEN_ITEMS), (Strings{"A", "B"}));
    // Nothing was skipped here. The call serves as one that saves, and its save writes the seen
    // list too.
    inventory.ClearSkippedItems();
    EXPECT_EQ(Stored(ItemInventory::SEEN_ITEMS), (Strings{"B"}));
}

TEST_F(ItemInventoryTest, QueriesAreFalseForAnEmptyId)
{
    // The empty id is the only default, so the queries are asked for the very id that was
    // configured and still answer false.
    inventory.ConfigureSystem(Strings{""}, INVENTORY);
    EXPECT_FALSE(inventory.HasUnlockedItem(""));
    EXPECT_FALSE(inventory.HasEquippedItem(""));
    EXPECT_FALSE(inventory.HasSkippedItem(""));
}

TEST_F(ItemInventoryTest, ItemAssetsConfigureByTheirClientIdsInOrder)
{
    auto hat = std::make_shared<VQGameplay::InventoryItemData>();
    hat->clientID = "hat";
    auto cape = std::make_shared<VQGameplay::InventoryItemData>();
    cape->clientID = "cape";
    inventory.ConfigureSystem({hat, cape}, INVENTORY);
    EXPECT_EQ(inventory.GetUnlockedItems(), (Strings{"hat", "cape"}));

    ItemInventory other;
    // This overload takes a single item. The different inventory id keeps its lists apart from
    // those just stored under _hats, so hat is its only equipped item.
    other.ConfigureSystem(*hat, "_other");
    EXPECT_EQ(other.GetEquippedItems(), (Strings{"hat"}));
}

TEST_F(ItemInventoryTest, CosmeticAnalyticsCarryTheirParametersWhenClosed)
{
    auto& analytics = Gantry::Analytics()->GetAnalyticsManager();
    VQAnalytics::DebugProvider* delivered = analytics.FindProvider<VQAnalytics::DebugProvider>();
    ASSERT_NE(delivered, nullptr);
    // Earlier events are dropped so that exactly one is left to count after Close.
    delivered->Clear();

    VQGameplay::ShopCosmeticAnalytics record("hat", "head", 250, 40, true, false);
    EXPECT_TRUE(delivered->GetEvents().empty()); // open until closed
    record.Close();

    ASSERT_EQ(delivered->GetEvents().size(), 1u);
    const auto& table = delivered->GetEvents().front();
    const auto at = [&](const char* key) { return table.at(key); };
    EXPECT_EQ(at("event_info_type"), JsonValue("shop_cosmetic"));
    // The strings are in the opposite order to the constructor arguments: the second argument,
    // head, is string 0 and the first, hat, is string 1.
    EXPECT_EQ(at("generic_string_0"), JsonValue("head"));
    EXPECT_EQ(at("generic_string_1"), JsonValue("hat"));
    EXPECT_EQ(at("generic_bool_0"), JsonValue(true));
    EXPECT_EQ(at("generic_bool_1"), JsonValue(false));
    EXPECT_EQ(at("generic_int_0"), JsonValue(250));
    EXPECT_EQ(at("generic_int_1"), JsonValue(40));
    // Level and stage are not passed to the constructor; they are expected to match what Tarvo
    // reports.
    EXPECT_EQ(at("generic_int_2"), JsonValue(Tarvo::CurrentLevel()));
    EXPECT_EQ(at("generic_int_3"), JsonValue(Tarvo::CurrentStage()));
}
