/*
 * Counts stages and levels and reports them to analytics. The constructor loads both counters
 * through Tarvo, and OverrideStage and OverrideLevel change memory and store together.
 * CompleteStage moves the counters, raises the level event, then reports; StartStage and FailStage
 * leave them alone.
 */
#include "services/gamecore/ProgressManager.h"

#include "services/analytics/GameLevelProgressSchema.h"
#include "services/facade/Gantry.h"
#include "services/facade/GantryAnalyticsAccess.h"
#include "services/facade/Tarvo.h"
#include "services/gamecore/GameCoreEvents.h"

namespace VQGameCore::Progress {

namespace {

using ProgressState = VQAnalytics::Analytics::GameLevelProgressSchema::ProgressState;

void SendProgressEvent(int level, int stage, ProgressState state)
{
    // Without an analytics service the event is dropped, while progress still moves.
    if (Gantry::AnalyticsAccess* analytics = Gantry::Analytics())
    {
        analytics->AddEvent(VQAnalytics::Analytics::GameLevelProgressSchema(level, stage, state));
    }
}

} // namespace

ProgressManager::ProgressManager()
    : m_currentLevel(Tarvo::GetInt(LEVEL_KEY, 0)), m_currentStage(Tarvo::GetInt(STAGE_KEY, 0))
{}

void ProgressManager::StartStage(int stageNumber)
{
    SendProgressEvent(m_currentLevel, ReportedStage(stageNumber), ProgressState::START);
    Events::GameCoreEvents::SendGameStageStartedEvent();
}

bool ProgressManager::CompleteStage(int levelSize, int score, int stageNumber)
{
    // Taken before the counters move, since the COMPLETE event must name the stage just played,
    // not the next one.
    const int reportedLevel = m_currentLevel;
    const int reportedStage = ReportedStage(stageNumber);
    OverrideStage(m_currentStage + 1);
    bool levelCompleted = false;
    // With levelSize 3 and stage 2, the stage becomes 3, then 0, and the level rises by one. A
    // levelSize of 0 or less never ends the level.
    if (levelSize >= 1 && m_currentStage >= levelSize)
    {
        OverrideStage(0);
        OverrideLevel(m_currentLevel + 1);
        // Both counters are already stored, so listeners read the new level with stage 0.
        Events::GameCoreEvents::SendLevelCompletedEvent();
        levelCompleted = true;
    }
    SendProgressEvent(reportedLevel, reportedStage, ProgressState::COMPLETE);
    return levelCompleted;
}

void ProgressManager::FailStage(int score, int stageNumber)
{
    SendProgressEvent(m_currentLevel, ReportedStage(stageNumber), ProgressState::FAIL);
}

void ProgressManager::OverrideLevel(int level)
{
    m_currentLevel = level;
    Tarvo::SetInt(LEVEL_KEY, level);
}

void ProgressManager::OverrideStage(int stage)
{
    m_currentStage = stage;
    Tarvo::SetInt(STAGE_KEY, stage);
}

} // namespace VQGameCore::Progress
