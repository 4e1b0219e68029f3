#pragma once

#include "services/facade/Gantry.h"
#include "services/gamecore/ProgressManager.h"

#include <memory>

// The game core: stage progress.
class Gantry::GameCoreAccess
{
public:
    // Stage progress for game code. Creates its ProgressManager when it is created (which reads
    // the stored level and stage); while there is none, reads give 0 and false and writes do
    // nothing.
    class ProgressManagerAccess
    {
    public:
        ProgressManagerAccess() : m_progressManager(std::make_unique<VQGameCore::Progress::ProgressManager>())
        {}

        int CurrentLevel() const { return m_progressManager ? m_progressManager->CurrentLevel() : 0; }
        int CurrentStage() const { return m_progressManager ? m_progressManager->CurrentStage() : 0; }
        void StartStage(int stageNumber = -1)
        {
            if (m_progressManager)
            {
                m_progressManager->StartStage(stageNumber);
            }
        }
        bool CompleteStage(int levelSize = 1, int score = -1, int stageNumber = -1)
        {
            return m_progressManager && m_progressManager->CompleteStage(levelSize, score, stageNumber);
        }
        void FailStage(int score = -1, int stageNumber = -1)
        {
            if (m_progressManager)
            {
                m_progressManager->FailStage(score, stageNumber);
            }
        }
        void OverrideLevel(int level)
        {
            if (m_progressManager)
            {
                m_progressManager->OverrideLevel(level);
            }
        }
        void OverrideStage(int stage)
        {
            if (m_progressManager)
            {
                m_progressManager->OverrideStage(stage);
            }
        }
        VQGameCore::Progress::ProgressManager* GetProgressManager() const { return m_progressManager.get(); }

    private:
        std::unique_ptr<VQGameCore::Progress::ProgressManager> m_progressManager;
    };

    GameCoreAccess() : m_progressManagerAccess(std::make_unique<ProgressManagerAccess>()) {}
    // Creates the accessor, and with it the progress store, unless one exists.
    static bool Initialise()
    {
        if (Gantry::GameCore() != nullptr)
        {
            return false;
        }
        return Gantry::Install(std::make_unique<GameCoreAccess>());
    }

    ProgressManagerAccess* ProgressManager() const { return m_progressManagerAccess.get(); }

private:
    std::unique_ptr<ProgressManagerAccess> m_progressManagerAccess;
};
