/*
 * Tells the type registry the field names and members of the two tournament records and registers
 * both types, with no logic of its own.
 */
#include "template/competition/GameSettings.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameSettings {

void GameSettings::Tournament::Reflect(engine::TypeBuilder<Tournament>& type)
{
    type.Field("tournamentClientID", &Tournament::tournamentClientID);
    type.Field("playersEliminatedPerRound", &Tournament::playersEliminatedPerRound);
    type.Field("playerStartAmount", &Tournament::playerStartAmount);
    type.Field("numberOfRounds", &Tournament::numberOfRounds);
}

void GameSettings::TournamentSettings::Reflect(engine::TypeBuilder<TournamentSettings>& type)
{
    type.Field("tournamentIsActive", &TournamentSettings::tournamentIsActive);
    type.Field("tournamentResetIndex", &TournamentSettings::tournamentResetIndex);
    // Each element is a Tournament, which is why that record has its own field list and
    // registration.
    type.Field("tournaments", &TournamentSettings::tournaments);
}

} // namespace VQGameSettings

ENGINE_REGISTER_RECORD(VQGameSettings::GameSettings::Tournament);
ENGINE_REGISTER_RECORD(VQGameSettings::GameSettings::TournamentSettings);
