/*
 * Counts boots and plays, writing lifetime totals to the store given to Initialise and session
 * plays to memory. Without a store, plays are still counted for the session and announced, while
 * the lifetime total reads as 0.
 */
#include "services/core/UseStatsManager.h"

#include "services/core/CoreEvents.h"
#include "services/store/BucketUseStats.h"
#include "services/store/SaveDataManager.h"

namespace VQCore {

UseStatsManager::UseStatsManager(std::int64_t sessionStartMilliseconds)
    : m_sessionStartMilliseconds(sessionStartMilliseconds)
{}

void UseStatsManager::Initialise(SaveData::SaveDataManager* saveDataManager)
{
    m_saveDataManager = saveDataManager;
    // Every start of the game counts as a boot.
    if (m_saveDataManager != nullptr)
        m_saveDataManager->IncrementAndSetInt(SaveData::BucketUseStats::STATS_BOOT_COUNT, {}, 0, 1);
}

void UseStatsManager::RecordNewPlay()
{
    ++m_sessionPlayCount;
    if (m_saveDataManager != nullptr)
    {
        m_saveDataManager->IncrementAndSetInt(SaveData::BucketUseStats::TOTAL_NUMBER_OF_PLAYS, {}, 0, 1);
    }
    // Sent after both counters are updated, so a subscriber that reads them sees this play
    // included.
    Events::CoreEvents::SendNewPlayRecorded();
}

int UseStatsManager::GetTotalNumberOfPlays() const
{
    return m_saveDataManager != nullptr
               ? m_saveDataManager->GetInt(SaveData::BucketUseStats::TOTAL_NUMBER_OF_PLAYS, {}, 0)
               : 0;
}

} // namespace VQCore
