/*
 * Works out the stage reward once at start, then pays it and moves the flow on with one press.
 * Both handlers share m_closing, which ResetGame() sets. StageComplete() has to come before
 * Restart(), because the reload picks its stage from the advanced progress.
 */
#include "game/flow/LevelCompleteScreen.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/MethodRegistry.h"
#include "engine/ui/Text.h"
#include "game/economy/GameUpgrades.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "services/facade/Tarvo.h"
#include "template/economy/BaseBank.h"
#include "template/economy/VideoEarningsButtons.h"

#include <string>

void LevelCompleteScreen::Start()
{
    // Read before the stage is completed, so the reward belongs to the level just played. With
    // base earnings of 100 and level index 2, StageReward() receives 300.
    const int64_t levelNumber = static_cast<int64_t>(LevelManager::Instance()->ReturnCurrentlevel()) + 1;
    m_rewardAmount = GameUpgrades::StageReward(m_baseEarnings * levelNumber);
    if (engine::Text* text = m_rewardText.Get())
        text->SetText("+" + std::to_string(m_rewardAmount));
    if (VQGameplay::VideoEarningsButtons* buttons = m_videoEarningsButtons.Get())
    {
        const engine::Ref<LevelCompleteScreen> self = this;
        buttons->Config(m_rewardAmount, [self](VQGameplay::VideoEarningsButtons::ButtonTypePressed) {
            if (LevelCompleteScreen* screen = self.Get())
                screen->OnRewardButtonClicked();
        });
    }
}

void LevelCompleteScreen::OnRewardButtonClicked()
{
    // Tested here as well as in ResetGame(), because the reward is credited before that call.
    if (m_closing)
        return;
    CreditReward();
    ResetGame();
    Tarvo::Save();
}

void LevelCompleteScreen::ResetGame()
{
    if (m_closing)
        return;
    // Set before StageComplete(), which already replaces the top screen.
    m_closing = true;
    GameManager* manager = GameManager::Instance();
    manager->StageComplete();
    manager->Restart();
}

void LevelCompleteScreen::CreditReward()
{
    VQGameplay::BaseBank* bank = VQGameplay::BaseBank::Instance();
    // A missing bank costs only the reward: the caller goes on to complete the stage and save.
    if (bank == nullptr)
    {
        engine::Log::Warning("Stage reward not paid: there is no bank", this);
        return;
    }
    bank->AddMoney(m_rewardAmount, "none", "collect");
    engine::Log::Info("Stage reward collected: +" + std::to_string(m_rewardAmount), this);
}

void LevelCompleteScreen::Reflect(engine::TypeBuilder<LevelCompleteScreen>& type)
{
    type.Base<VQUserInterface::Screen>();
    type.Field("m_baseEarnings", &LevelCompleteScreen::m_baseEarnings);
    type.Field("m_rewardText", &LevelCompleteScreen::m_rewardText);
    type.Field("m_videoEarningsButtons", &LevelCompleteScreen::m_videoEarningsButtons);
}

ENGINE_REGISTER_COMPONENT(LevelCompleteScreen);
ENGINE_REGISTER_METHOD(LevelCompleteScreen, OnRewardButtonClicked);
ENGINE_REGISTER_METHOD(LevelCompleteScreen, ResetGame);
