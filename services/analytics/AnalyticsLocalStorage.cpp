/*
 * Queues encoded events in memory and mirrors them to indexed keys in the save store. An item
 * waits with flight 0, is marked when a request takes it, and is then either removed or set
 * waiting again. Flight marks live only in memory, so items still in flight at shutdown load as
 * waiting. Changes to the list go through WriteFrom, which keeps the stored indices contiguous.
 */
#include "services/analytics/AnalyticsLocalStorage.h"

#include "engine/core/Log.h"
#include "services/facade/Tarvo.h"
#include "services/store/BucketAnalyticsProviderLocalStorage.h"

#include <algorithm>

namespace VQAnalytics {

namespace {

using Bucket = VQCore::SaveData::BucketAnalyticsProviderLocalStorage;

} // namespace

void AnalyticsLocalStorage::Load()
{
    m_items.clear();
    // A damaged count can't drive the loop out of range: -3 reads as 0 and 700 as 500.
    const int count = std::clamp(Tarvo::GetInt(Bucket::ITEM_COUNT, 0), 0, static_cast<int>(MAX_ITEMS));
    for (int i = 0; i < count; ++i)
    {
        std::string json = Tarvo::GetString(Bucket::ITEM_JSON, {}, std::to_string(i));
        if (!json.empty())
            m_items.push_back({std::move(json), 0});
    }
    m_storedCount = static_cast<size_t>(count);
    // Empty entries were skipped, leaving gaps. With 5 stored and one empty, the 4 kept are
    // rewritten at 0 to 3 and key 4 is deleted.
    if (m_items.size() != m_storedCount)
        WriteFrom(0);
}

void AnalyticsLocalStorage::Add(std::string json)
{
    m_items.push_back({std::move(json), 0});
    if (m_items.size() <= MAX_ITEMS)
    {
        WriteFrom(m_items.size() - 1);
        return;
    }
    const size_t dropped = m_items.size() - MAX_ITEMS;
    m_items.erase(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(dropped));
    engine::Log::Warning("analytics: the local event store is full (" + std::to_string(MAX_ITEMS) +
                         " events); dropped the oldest " + std::to_string(dropped));
    // Dropping from the front shifts every index, so the whole list is written again.
    WriteFrom(0);
}

bool AnalyticsLocalStorage::HasWaiting() const
{
    return std::any_of(m_items.begin(), m_items.end(), [](const Item& item) { return item.flight == 0; });
}

std::string AnalyticsLocalStorage::WaitingText() const
{
    std::string text;
    for (const Item& item : m_items)
    {
        if (item.flight == 0)
            text += item.json;
    }
    return text;
}

void AnalyticsLocalStorage::StartFlight(std::uint64_t flight)
{
    for (Item& item : m_items)
    {
        if (item.flight == 0)
            item.flight = flight;
    }
}

void AnalyticsLocalStorage::CompleteFlight(std::uint64_t flight)
{
    const auto first = std::find_if(m_items.begin(), m_items.end(),
                                    [flight](const Item& item) { return item.flight == flight; });
    // Nothing may be left to remove, as a full store can drop items that are still in flight.
    if (first == m_items.end())
        return;
    // Items before the first removed one keep their index and need no rewrite. With flights 0, 7,
    // 7, 0, completing 7 writes the last item at index 1 and deletes keys 2 and 3.
    const size_t from = static_cast<size_t>(first - m_items.begin());
    std::erase_if(m_items, [flight](const Item& item) { return item.flight == flight; });
    WriteFrom(from);
}

void AnalyticsLocalStorage::FailFlight(std::uint64_t flight)
{
    for (Item& item : m_items)
    {
        if (item.flight == flight)
            item.flight = 0;
    }
}

void AnalyticsLocalStorage::WriteFrom(size_t first)
{
    for (size_t i = first; i < m_items.size(); ++i)
        Tarvo::SetString(Bucket::ITEM_JSON, m_items[i].json, std::to_string(i));
    for (size_t i = m_items.size(); i < m_storedCount; ++i)
    {
        if (Gantry::CoreAccess* core = Gantry::Core())
            core->DeleteKey(Bucket::ITEM_JSON, std::to_string(i));
    }
    Tarvo::SetInt(Bucket::ITEM_COUNT, static_cast<int>(m_items.size()));
    m_storedCount = m_items.size();
}

} // namespace VQAnalytics
