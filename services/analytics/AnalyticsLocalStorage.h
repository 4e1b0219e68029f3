#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace VQAnalytics {

// The HTTP provider's local event store: the encoded events that have not reached the endpoint
// yet, oldest first, kept in the store's "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE" bucket
// ("item_count", and "item_json" with the item's index as sub-key), so they survive a restart
// once the store saves. Bounded: past MAX_ITEMS the oldest are dropped and the log says how many.
class AnalyticsLocalStorage
{
public:
    static constexpr size_t MAX_ITEMS = 500;

    struct Item
    {
        std::string json;
        // The request carrying it; 0 while it waits.
        std::uint64_t flight = 0;
    };

    // Reads the stored items (none without a store).
    void Load();

    const std::vector<Item>& items() const { return m_items; }
    void Add(std::string json);
    bool HasWaiting() const;
    // The texts of the waiting items back to back, oldest first.
    std::string WaitingText() const;
    // Marks every waiting item as carried by `flight` (never 0).
    void StartFlight(std::uint64_t flight);
    // The flight arrived: its items are gone.
    void CompleteFlight(std::uint64_t flight);
    // The flight failed: its items wait again.
    void FailFlight(std::uint64_t flight);

private:
    void WriteFrom(size_t first);

    std::vector<Item> m_items;
    size_t m_storedCount = 0; // the count the store holds
};

} // namespace VQAnalytics
