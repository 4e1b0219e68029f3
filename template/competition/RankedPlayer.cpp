/*
 * Holds one participant's points and reports its life cycle and score changes to the
 * RankingManager. It sorts nothing itself: AddPoints and SetPoints only raise the manager's flag,
 * so a position read straight afterwards still reflects the previous sort.
 */
#include "template/competition/RankedPlayer.h"

#include "engine/content/TypeRegistry.h"
#include "template/competition/RankingManager.h"

namespace VQGameplay {

void RankedPlayer::Reflect(engine::TypeBuilder<RankedPlayer>& type)
{
    type.template Base<engine::Behaviour>();
    type.Field("m_points", &RankedPlayer::m_points);
    type.Field("m_name", &RankedPlayer::m_name);
    type.Field("m_isPlayer", &RankedPlayer::m_isPlayer);
}

void RankedPlayer::Awake()
{
    if (RankingManager* manager = RankingManager::Instance())
    {
        manager->RegisterElement(this);
    }
}

void RankedPlayer::OnDestroy()
{
    // Exist, never Instance: a player destroyed at teardown must not create a manager.
    if (RankingManager::Exist())
    {
        RankingManager::Instance()->DeregisterElement(this);
    }
}

void RankedPlayer::Init(const std::string& name, bool isPlayer)
{
    m_name = name;
    m_isPlayer = isPlayer;
    m_points = 0;
}

void RankedPlayer::AddPoints(int points)
{
    m_points += points;
    RankingManager::ScoreChanged();
}

void RankedPlayer::SetPoints(int points)
{
    m_points = points;
    RankingManager::ScoreChanged();
}

// Tests Exist first so that a mere query does not create a manager; without one the answer is -1,
// the same as for an unlisted player.
int RankedPlayer::GetPosition() const
{
    return RankingManager::Exist() ? RankingManager::Instance()->IndexOf(this) : -1;
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::RankedPlayer);
