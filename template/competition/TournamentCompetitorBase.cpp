/*
 * Ties the competitor's name and badge index to the keys they are stored under; changing a key
 * would stop matching lists already stored.
 */
#include "template/competition/TournamentCompetitorBase.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void TournamentCompetitorBase::Reflect(engine::TypeBuilder<TournamentCompetitorBase>& type)
{
    type.Field("m_competitorName", &TournamentCompetitorBase::m_competitorName);
    type.Field("m_tournamentBadgeID", &TournamentCompetitorBase::m_tournamentBadgeID);
}

} // namespace VQGameplay

ENGINE_REGISTER_RECORD(VQGameplay::TournamentCompetitorBase);
