/*
 * Runs a tournament manager on started services and checks how rounds, tournament indices, badges
 * and the competitor field change. The state lives in Tarvo under the BucketTournaments keys, so
 * the tests plant values there, call the manager and read back what it stored. Restart() begins a
 * new run, which tells values that were saved from those merely set. The templated calls use a
 * record type defined here, to show that a game's own field is stored along with the base fields.
 */
#include "CompetitionServices.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "services/facade/Tarvo.h"
#include "template/competition/TournamentManagerBase.h"

using VQGameplay::BucketTournaments;
using VQGameplay::RandomAINameManager;
using VQGameplay::TournamentCompetitorBase;
using VQGameplay::TournamentManagerBase;

namespace {

// A game's competitor record with a field of its own.
struct Racer : TournamentCompetitorBase
{
    float m_topSpeed = 10.0f;
    // The base is named as well as the new field, so a stored record carries the competitor's name
    // and badge and not the speed alone. A field added to Racer has to be listed here too.
    static void Reflect(engine::TypeBuilder<Racer>& type)
    {
        type.Base<TournamentCompetitorBase>();
        type.Field("m_topSpeed", &Racer::m_topSpeed);
    }
};

class RacerTournament : public TournamentManagerBase
{
public:
    // A virtual method cannot be a template, so this override picks the record type. It must be
    // the type used to read the field back, as Field() does.
    void SetupCompetitors(int competitorCount) override { SetupCompetitorsAs<Racer>(competitorCount); }
};

class TournamentTest : public competition_test::CompetitionServices
{
protected:
    // The base call comes first, since the manager is created in the world it sets up. Names are
    // drawn from shared state that moves on with each draw; without the reset, the first name
    // would not be "Aiden" after an earlier draw. The manager pointer is set anew at each boot, so
    // a copy kept from before a restart must not be used.
    void Boot() override
    {
        CompetitionServices::Boot();
        RandomAINameManager::ResetToBuiltIn();
        manager = engine::GameObject::Create("Tournaments")->AddComponent<RacerTournament>();
        manager->SetTournamentBadges({"Bronze", "Silver", "Gold"});
    }
    void TearDown() override
    {
        RandomAINameManager::ResetToBuiltIn();
        CompetitionServices::TearDown();
    }
    std::vector<Racer> Field() const { return manager->GetCompetitorData<Racer>(); }
    // A default outside the real values, such as -9, lets a check tell a key that was never
    // written from a stored 0.
    static int Stored(const char* key, int defaultValue) { return Tarvo::GetInt(key, defaultValue); }

    // Belongs to its game object in the world; the fixture does not delete it.
    RacerTournament* manager = nullptr;
};

} // namespace

ENGINE_REGISTER_RECORD(Racer, "TournamentTest::Racer");
ENGINE_REGISTER_COMPONENT(RacerTournament, "TournamentTest::RacerTournament");

TEST_F(TournamentTest, FromAFreshStateTheFirstWonRoundCompletesTournamentZero)
{
    EXPECT_EQ(manager->GetCurrentRound(), 1);
    EXPECT_EQ(manager->GetFinalRound(), 1);
    EXPECT_TRUE(manager->IsFinalRound());
    // The first argument says that the round was failed, the second asks for a save. Round 1 is
    // also the final round here, so a single win completes the tournament.
    EXPECT_TRUE(manager->CheckTournamentComplete<Racer>(false));
    EXPECT_EQ(Stored(BucketTournaments::HIGHEST_BEATEN_TOURNAMENT_INDEX, -9), 0);
    EXPECT_EQ(Stored(BucketTournaments::CURRENT_TOURNAMENT_INDEX, -9), 1);
    // The player's badge follows the highest beaten index, 0, while the sprite follows the current
    // index, now 1.
    EXPECT_EQ(manager->GetPlayersCurrentBadge(), "Bronze");
    EXPECT_EQ(manager->GetCurrentTournamentSprite(), "Silver");
}

TEST_F(TournamentTest, RoundsAdvanceUntilTheFinalOneAndTheRoundIsNotResetAfterIt)
{
    Tarvo::SetInt(BucketTournaments::CURRENT_TOURNAMENT_FINAL_ROUND, 3);
    // With a final round of 3, the first two wins only move the round from 1 to 2 and from 2 to 3.
    // The third completes tournament 0.
    EXPECT_FALSE(manager->CheckTournamentComplete<Racer>(false));
    EXPECT_FALSE(manager->CheckTournamentComplete<Racer>(false));
    EXPECT_EQ(manager->GetCurrentRound(), 3);
    EXPECT_TRUE(manager->CheckTournamentComplete<Racer>(false));
    EXPECT_EQ(manager->GetCurrentRound(), 3);
    EXPECT_EQ(Stored(BucketTournaments::CURRENT_TOURNAMENT_INDEX, 0), 1);
    // Still on the final round: the next win completes tournament 1 at once.
    EXPECT_TRUE(manager->CheckTournamentComplete<Racer>(false));
    EXPECT_EQ(Stored(BucketTournaments::HIGHEST_BEATEN_TOURNAMENT_INDEX, -1), 1);
    EXPECT_EQ(Stored(BucketTournaments::CURRENT_TOURNAMENT_INDEX, 0), 2);
}

TEST_F(TournamentTest, AFailedRoundDrawsANewFieldOfTheSameSizeAndNeverSaves)
{
    manager->SetupCompetitors(4);
    // Saves the first field now, so that the restart at the end has something to return to.
    Tarvo::Save();
    const std::vector<Racer> before = Field();
    ASSERT_EQ(before.size(), 4u);
    EXPECT_EQ(before[0].m_competitorName, "Aiden");

    // A save is asked for, but a failed round ignores it. The restart below proves this by
    // bringing back the first field.
    EXPECT_FALSE(manager->CheckTournamentComplete<Racer>(true, true));
    const std::vector<Racer> after = Field();
    ASSERT_EQ(after.size(), 4u);
    // Names continue: Aiden, Alex, Alexander and Andrew were drawn, Angel comes next.
    EXPECT_EQ(after[0].m_competitorName, "Angel");
    // Failing replaces the competitors but moves neither the round nor the tournament.
    EXPECT_EQ(manager->GetCurrentRound(), 1);
    EXPECT_EQ(Stored(BucketTournaments::CURRENT_TOURNAMENT_INDEX, 0), 0);

    // Drops what was not saved: the field that starts with "Angel" is gone and the one that starts
    // with "Aiden" is back.
    Restart();
    const std::vector<Racer> saved = Field();
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0].m_competitorName, "Aiden");
}

TEST_F(TournamentTest, ProgressAndTheFieldSurviveARestartWhenSaved)
{
    Tarvo::SetInt(BucketTournaments::CURRENT_TOURNAMENT_FINAL_ROUND, 2);
    manager->SetupCompetitors(3);
    std::vector<Racer> field = Field();
    // The value differs from the default of 10, so a record that lost its own field on the way
    // would be noticed.
    field[1].m_topSpeed = 42.5f;
    // Field() returns a copy, so the change has to be written back to the store.
    Tarvo::SetList(BucketTournaments::CURRENT_TOURNAMENT_COMPETITORS, field);
    // Winning round 1 of 2 completes nothing, but the progress to round 2 is saved.
    EXPECT_FALSE(manager->CheckTournamentComplete<Racer>(false, true));

    Restart();
    EXPECT_EQ(manager->GetCurrentRound(), 2);
    const std::vector<Racer> back = Field();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].m_competitorName, field[1].m_competitorName);
    EXPECT_EQ(back[1].m_tournamentBadgeID, field[1].m_tournamentBadgeID);
    EXPECT_EQ(back[1].m_topSpeed, 42.5f);
    // Round 2 is the final one, so tournament 0 is completed and the index moves to 1. Both
    // survive the next restart.
    EXPECT_TRUE(manager->CheckTournamentComplete<Racer>(false, true));
    Restart();
    EXPECT_EQ(Stored(BucketTournaments::CURRENT_TOURNAMENT_INDEX, 0), 1);
    EXPECT_EQ(Stored(BucketTournaments::HIGHEST_BEATEN_TOURNAMENT_INDEX, -1), 0);
}

TEST_F(TournamentTest, BadgesAreDrawnAboveThePercentageAndLookupsOutsideTheListGiveNone)
{
    manager->SetCompetitorBadgePercentage(0.0f);
    // The draw is random, so it is repeated. What is checked is the range, 0 to 2 for three
    // badges, and not how often each comes up.
    for (int i = 0; i < 50; ++i)
    {
        const int badge = manager->GetRandomTournamentBadgeID();
        EXPECT_GE(badge, 0);
        EXPECT_LT(badge, 3);
    }
    manager->SetTournamentBadges({});
    // An empty list has no valid index. The -1 is also an index for which the lookup below gives
    // no badge.
    EXPECT_EQ(manager->GetRandomTournamentBadgeID(), -1);

    manager->SetTournamentBadges({"Bronze"});
    // With one badge, 0 is the only valid index; both sides of the range are tried.
    for (int index : {-1, -7, 1, 99})
    {
        EXPECT_EQ(manager->GetTournamentBadgeSprite(index), std::nullopt) << index;
    }
    // Nothing has been beaten yet, so there is no badge although the list has one.
    EXPECT_EQ(manager->GetPlayersCurrentBadge(), std::nullopt);
    Tarvo::SetInt(BucketTournaments::HIGHEST_BEATEN_TOURNAMENT_INDEX, -5); // corrupt data
    EXPECT_EQ(manager->GetPlayersCurrentBadge(), std::nullopt);
    // One past the end of the list, as after the last tournament with a badge has been completed.
    Tarvo::SetInt(BucketTournaments::CURRENT_TOURNAMENT_INDEX, 1);
    EXPECT_EQ(manager->GetCurrentTournamentSprite(), std::nullopt);
}

TEST_F(TournamentTest, RemovingNeedsNameAndBadgeAndAFieldOfOneIsNoTournament)
{
    // The inner braces fill the base part, name and badge, and the value after them is the speed.
    Tarvo::SetList(BucketTournaments::CURRENT_TOURNAMENT_COMPETITORS,
                   std::vector<Racer>{{{"Aiden", 1}, 10.0f}, {{"Alex", -1}, 10.0f}});
    EXPECT_TRUE(manager->HasActiveTournament());
    Racer other;
    other.m_competitorName = "Aiden";
    other.m_tournamentBadgeID = 2;
    // The name matches but badge 2 does not, so both records stay. With badge 1 the first record
    // goes.
    manager->RemoveCompetitor(other);
    EXPECT_EQ(Field().size(), 2u);
    other.m_tournamentBadgeID = 1;
    manager->RemoveCompetitor(other);
    ASSERT_EQ(Field().size(), 1u);
    EXPECT_EQ(Field()[0].m_competitorName, "Alex");
    // A single competitor left does not count as an active tournament, and neither does the empty
    // field below.
    EXPECT_FALSE(manager->HasActiveTournament());
    Tarvo::SetList(BucketTournaments::CURRENT_TOURNAMENT_COMPETITORS, std::vector<Racer>{});
    EXPECT_FALSE(manager->HasActiveTournament());
}

TEST_F(TournamentTest, WithoutItsBucketEveryWinCompletesTournamentZeroAgain)
{
    delegate.registerTournaments = false;
    // The flag is set first, because the buckets are registered when the services start.
    Restart();
    Tarvo::SetInt(BucketTournaments::CURRENT_TOURNAMENT_FINAL_ROUND, 3);
    // The 3 written above has no effect without the registered key, so round 1 still counts as the
    // final one.
    EXPECT_TRUE(manager->IsFinalRound());
    EXPECT_TRUE(manager->CheckTournamentComplete<Racer>(false));
    EXPECT_TRUE(manager->CheckTournamentComplete<Racer>(false));
    // The index cannot move on either, which is why both wins completed tournament 0.
    EXPECT_EQ(Stored(BucketTournaments::CURRENT_TOURNAMENT_INDEX, 0), 0);
    manager->SetupCompetitors(3);
    EXPECT_TRUE(Field().empty());
}

TEST_F(TournamentTest, TheNewestManagerIsTheInstance)
{
    EXPECT_EQ(TournamentManagerBase::Instance(), manager);
    auto* newer = engine::GameObject::Create("Newer")->AddComponent<RacerTournament>();
    EXPECT_EQ(TournamentManagerBase::Instance(), newer);
    engine::Object::Destroy(newer->gameObject());
    world->Step(1.0f / 60.0f);
    // The older manager does not take over again when the newer one is destroyed, although it is
    // still there.
    EXPECT_EQ(TournamentManagerBase::Instance(), nullptr);
}

TEST_F(TournamentTest, TheResultsAreaLoadsAsItsOwnScenarioAndUnloads)
{
    // Gives the requested scene a single root object, so the test needs no scene content from
    // disk.
    world->sceneManager().SetBuilder([](engine::Scene& scene, const std::string& name) {
        engine::GameObject::CreateDormant(name + "-Root", &scene, nullptr);
    });
    world->sceneManager().SetBuildList({"Results"});
    manager->SetResultsAreaScene("Results");
    int loaded = 0;
    int unloaded = 0;
    manager->LoadTournamentArea([&] { ++loaded; });
    // Loading is spread over frames, so the world is stepped before the callback is counted. The
    // callbacks refer to locals of this test and must have run before it ends.
    world->StepFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(loaded, 1);
    ASSERT_NE(world->sceneManager().GetSceneByName("Results"), nullptr);
    EXPECT_TRUE(world->sceneManager().GetSceneByName("Results")->isLoaded());

    manager->UnloadTournamentArea([&] { ++unloaded; });
    world->StepFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(unloaded, 1);
    const engine::Scene* results = world->sceneManager().GetSceneByName("Results");
    // A scene that is gone and one that is known but not loaded both count as unloaded.
    EXPECT_TRUE(results == nullptr || !results->isLoaded());
}
