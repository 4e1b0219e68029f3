#pragma once

#include <cstdint>

namespace VQCore::SaveData {
class SaveDataManager;
}

namespace VQCore {

// Session and play statistics. Keeps the in-session play count in memory and the lifetime totals
// in the store (bucket BucketUseStats).
class UseStatsManager
{
public:
    // sessionStartMilliseconds: epoch time at which this session began.
    explicit UseStatsManager(std::int64_t sessionStartMilliseconds);

    // The store the totals live in; may be null (nothing is persisted then).
    void Initialise(SaveData::SaveDataManager* saveDataManager);

    // Adds 1 to the session's plays and to "total_number_of_plays", then raises newPlayRecorded.
    void RecordNewPlay();

    int GetSessionPlayCount() const { return m_sessionPlayCount; }
    int GetTotalNumberOfPlays() const;
    std::int64_t GetSessionStartMilliseconds() const { return m_sessionStartMilliseconds; }

    // Pause and resume bookkeeping; the session rules themselves are not part of this build.
    void OnApplicationPause(bool paused) { m_paused = paused; }
    void CheckForNewSession() {}

private:
    SaveData::SaveDataManager* m_saveDataManager = nullptr;
    std::int64_t m_sessionStartMilliseconds = 0;
    int m_sessionPlayCount = 0;
    bool m_paused = false;
};

} // namespace VQCore
