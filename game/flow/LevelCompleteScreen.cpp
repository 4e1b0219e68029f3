#include "game/flow/LevelCompleteScreen.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/MethodRegistry.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

#include <string>

void LevelCompleteScreen::Start()
{
    m_rewardAmount =
        m_baseEarnings * (static_cast<int64_t>(LevelManager::Instance()->ReturnCurrentlevel()) + 1);
    if (engine::Text* text = m_rewardText.Get())
        text->SetText("+" + std::to_string(m_rewardAmount));
}

void LevelCompleteScreen::OnRewardButtonClicked()
{
    if (m_closing)
        return;
    CreditReward();
    ResetGame();
}

void LevelCompleteScreen::ResetGame()
{
    if (m_closing)
        return;
    m_closing = true;
    GameManager* manager = GameManager::Instance();
    manager->StageComplete();
    manager->Restart();
}

void LevelCompleteScreen::CreditReward()
{
    engine::Log::Info("Stage reward collected: +" + std::to_string(m_rewardAmount), this);
}

void LevelCompleteScreen::Reflect(engine::TypeBuilder<LevelCompleteScreen>& type)
{
    type.Base<VQUserInterface::Screen>();
    type.Field("m_baseEarnings", &LevelCompleteScreen::m_baseEarnings);
    type.Field("m_rewardText", &LevelCompleteScreen::m_rewardText);
}

ENGINE_REGISTER_COMPONENT(LevelCompleteScreen);
ENGINE_REGISTER_METHOD(LevelCompleteScreen, OnRewardButtonClicked);
ENGINE_REGISTER_METHOD(LevelCompleteScreen, ResetGame);
