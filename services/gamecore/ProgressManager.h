#pragma once

namespace VQGameCore::Progress {

// The player's current level and stage (both from 0), kept in the store under
// "progress_manager_level_index" and "progress_manager_stage_index" and written there at every
// change. Reports stage start, completion and failure to analytics ("game_level_progress").
// Game code reaches it through Gantry::GameCore()->ProgressManager() or Tarvo.
class ProgressManager
{
public:
    static constexpr const char* LEVEL_KEY = "progress_manager_level_index";
    static constexpr const char* STAGE_KEY = "progress_manager_stage_index";

    // Reads both values from the store (0 when absent).
    ProgressManager();

    int CurrentLevel() const { return m_currentLevel; }
    int CurrentStage() const { return m_currentStage; }
    // Memory only; OverrideLevel and OverrideStage also persist.
    void SetCurrentLevel(int level) { m_currentLevel = level; }
    void SetCurrentStage(int stage) { m_currentStage = stage; }

    // A negative stageNumber stands for the current stage. score is accepted and not used.
    void StartStage(int stageNumber = -1);
    // Advances the stage; when levelSize is 1 or more and the stage reaches it, the stage goes back
    // to 0, the level advances, LevelCompleted is raised and the result is true. The analytics
    // event reports the level and stage from before the call.
    bool CompleteStage(int levelSize = 1, int score = -1, int stageNumber = -1);
    // Reports the failure; progress stays.
    void FailStage(int score = -1, int stageNumber = -1);

    void OverrideLevel(int level);
    void OverrideStage(int stage);

private:
    int ReportedStage(int stageNumber) const { return stageNumber >= 0 ? stageNumber : m_currentStage; }

    int m_currentLevel = 0;
    int m_currentStage = 0;
};

} // namespace VQGameCore::Progress
