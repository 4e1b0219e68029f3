#pragma once

#include "engine/content/ContentFwd.h"

#include <cstdint>
#include <string>

namespace VQGameplay {

// One AI competitor of a tournament field, stored by the record serializer as
// {"m_competitorName": ..., "m_tournamentBadgeID": ...}. A game's competitor type derives from it,
// calls type.Base<TournamentCompetitorBase>() in its Reflect and registers as a record.
struct TournamentCompetitorBase
{
    std::string m_competitorName;
    // Index into the manager's badge list; -1 for none.
    int32_t m_tournamentBadgeID = -1;

    static void Reflect(engine::TypeBuilder<TournamentCompetitorBase>& type);
};

} // namespace VQGameplay
