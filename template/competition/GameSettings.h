#pragma once

#include "engine/content/ContentFwd.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VQGameSettings {

// The tournament part of the remote game settings record, by shape: a game that fills tournaments
// from its settings reads it with engine::JsonUtility. Nothing in the template reads it.
class GameSettings
{
public:
    struct Tournament
    {
        std::string tournamentClientID;
        int32_t playersEliminatedPerRound = 0;
        int32_t playerStartAmount = 0;
        int32_t numberOfRounds = 0;

        static void Reflect(engine::TypeBuilder<Tournament>& type);
    };

    struct TournamentSettings
    {
        bool tournamentIsActive = false;
        int32_t tournamentResetIndex = 0;
        std::vector<Tournament> tournaments;

        static void Reflect(engine::TypeBuilder<TournamentSettings>& type);
    };
};

} // namespace VQGameSettings
