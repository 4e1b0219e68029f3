/*
 * Keeps tournament progress in the Tarvo store and answers questions about it by reading the store
 * on each call. Rounds, tournament index and competitors are separate keys, and
 * CheckTournamentComplete in the header moves them forward. Badge lookups turn a stored index into
 * a sprite name, and the results scene is loaded and unloaded under one shared scenario key.
 */
#include "template/competition/TournamentManagerBase.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "template/scenes/SceneHandler.h"

namespace VQGameplay {

void TournamentManagerBase::Reflect(engine::TypeBuilder<TournamentManagerBase>& type)
{
    type.template Base<engine::Behaviour>();
    type.Field("m_resultsAreaScene", &TournamentManagerBase::m_resultsAreaScene);
    type.Field("m_competitorBadgePercentage", &TournamentManagerBase::m_competitorBadgePercentage);
    type.Field("m_tournamentBadges", &TournamentManagerBase::m_tournamentBadges);
}

void TournamentManagerBase::Awake()
{
    s_instance = this;
    if (transform()->parent() == nullptr)
    {
        engine::Object::DontDestroyOnLoad(gameObject());
    }
}

void TournamentManagerBase::OnDestroy()
{
    // A newer instance may have taken over in its Awake; clearing without this test would drop
    // that one.
    if (s_instance.Unchecked() == this)
    {
        s_instance = nullptr;
    }
}

// CheckTournamentComplete calls this after a failed round, so a subclass with its own record type
// must override it, or plain base records replace its field.
void TournamentManagerBase::SetupCompetitors(int competitorCount)
{
    SetupCompetitorsAs<TournamentCompetitorBase>(competitorCount);
}

void TournamentManagerBase::PopulateNewTournamentData(bool forceOverwrite)
{
    // CheckTournamentComplete gets here after moving the tournament index but leaving the round
    // alone, so IsFinalRound still holds.
    if ((m_isActive && IsFinalRound()) || forceOverwrite)
    {
        Tarvo::Save();
    }
}

bool TournamentManagerBase::HasActiveTournament() const
{
    return GetCompetitorData<TournamentCompetitorBase>().size() > 1;
}

int TournamentManagerBase::GetCurrentRound() const
{
    // Current and final round both default to 1, so an empty store counts as being on the final
    // round.
    return Tarvo::GetInt(BucketTournaments::CURRENT_TOURNAMENT_CURRENT_ROUND, 1);
}

int TournamentManagerBase::GetFinalRound() const
{
    return Tarvo::GetInt(BucketTournaments::CURRENT_TOURNAMENT_FINAL_ROUND, 1);
}

int TournamentManagerBase::GetEliminationAmount() const
{
    return Tarvo::GetInt(BucketTournaments::CURRENT_TOURNAMENT_ELIMINATION_AMOUNT, 0);
}

int TournamentManagerBase::GetRandomTournamentBadgeID() const
{
    const float r = engine::Random::value();
    // The setting is a floor for the draw, so raising it makes badges rarer: at 0.8, a draw of
    // 0.75 gives -1 and 0.9 gives a badge.
    if (r >= m_competitorBadgePercentage && !m_tournamentBadges.empty())
    {
        return engine::Random::Range(0, static_cast<int>(m_tournamentBadges.size()));
    }
    return -1;
}

std::optional<std::string> TournamentManagerBase::GetPlayersCurrentBadge() const
{
    // The default of -1 yields no badge until a tournament has been beaten.
    return GetTournamentBadgeSprite(Tarvo::GetInt(BucketTournaments::HIGHEST_BEATEN_TOURNAMENT_INDEX, -1));
}

std::optional<std::string> TournamentManagerBase::GetTournamentBadgeSprite(int index) const
{
    // The stored tournament index can run past the list: with 3 badges, winning tournament 2
    // stores 3, which has no sprite.
    if (index < 0 || index >= static_cast<int>(m_tournamentBadges.size()))
    {
        return std::nullopt;
    }
    return m_tournamentBadges[static_cast<size_t>(index)];
}

std::optional<std::string> TournamentManagerBase::GetCurrentTournamentSprite() const
{
    return GetTournamentBadgeSprite(Tarvo::GetInt(BucketTournaments::CURRENT_TOURNAMENT_INDEX, 0));
}

void TournamentManagerBase::LoadTournamentArea(std::function<void()> callback)
{
    // The registered instance's scene takes precedence over this object's own.
    const TournamentManagerBase* instance = Instance() != nullptr ? Instance() : this;
    SceneHandler::Instance()->LoadScenario(TOURNAMENT_AREA_KEY, instance->m_resultsAreaScene.GetName(),
                                           std::move(callback), false, false);
}

void TournamentManagerBase::UnloadTournamentArea(std::function<void()> callback)
{
    SceneHandler::Instance()->UnloadScenario(TOURNAMENT_AREA_KEY, std::move(callback));
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::TournamentManagerBase);
