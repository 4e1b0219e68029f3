/*
 * Parses a tournament settings record from JSON text and checks that its keys reach their fields,
 * nested list included.
 */
#include "template/competition/GameSettings.h"

#include "engine/platform/JsonUtility.h"

#include <gtest/gtest.h>

using VQGameSettings::GameSettings;

TEST(GameSettings, TournamentSettingsReadFromTheirRemoteRecord)
{
    // The extra serverOnly key must not make the parse fail.
    const std::optional<GameSettings::TournamentSettings> settings =
        engine::JsonUtility::FromJson<GameSettings::TournamentSettings>(R"({
            "tournamentIsActive": true, "tournamentResetIndex": 2, "serverOnly": "ignored",
            "tournaments": [
                {"tournamentClientID": "spring", "playersEliminatedPerRound": 2, "playerStartAmount": 8,
                 "numberOfRounds": 3},
                {"tournamentClientID": "summer"}
            ]})");
    // Stops here on a failed parse, since the lines below dereference the optional.
    ASSERT_TRUE(settings.has_value());
    EXPECT_TRUE(settings->tournamentIsActive);
    EXPECT_EQ(settings->tournamentResetIndex, 2);
    ASSERT_EQ(settings->tournaments.size(), 2u);
    EXPECT_EQ(settings->tournaments[0].tournamentClientID, "spring");
    EXPECT_EQ(settings->tournaments[0].playerStartAmount, 8);
    EXPECT_EQ(settings->tournaments[0].numberOfRounds, 3);
    // The summer entry leaves this key out, so the field reads 0.
    EXPECT_EQ(settings->tournaments[1].numberOfRounds, 0);
}
