#include "game/flow/LevelCompleteScreen.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/MethodRegistry.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

void LevelCompleteScreen::Start()
{
    m_rewardAmount =
        m_baseEarnings * (static_cast<int64_t>(LevelManager::Instance()->ReturnCurrentlevel()) + 1);
}

void LevelCompleteScreen::ResetGame()
{
    GameManager* manager = GameManager::Instance();
    manager->StageComplete();
    manager->Restart();
}

void LevelCompleteScreen::Reflect(engine::TypeBuilder<LevelCompleteScreen>& type)
{
    type.Base<VQUserInterface::Screen>();
    type.Field("m_baseEarnings", &LevelCompleteScreen::m_baseEarnings);
}

ENGINE_REGISTER_COMPONENT(LevelCompleteScreen, "LevelCompleteScreen");
ENGINE_REGISTER_METHOD(LevelCompleteScreen, ResetGame);
