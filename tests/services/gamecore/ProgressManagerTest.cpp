/*
 * Checks how level and stage progress moves, what is stored and what is reported. The tests set a
 * starting point through the progress access, act through Tarvo, then compare the current values,
 * the stored keys and the last analytics event. A report carries the level and stage as they were
 * before the step, while listeners and the store see the new ones.
 */
#include "support/ServiceRun.h"

#include "services/facade/GantryGameCoreAccess.h"
#include "services/facade/Tarvo.h"
#include "services/gamecore/GameCoreEvents.h"
#include "services/store/BucketGameCore.h"

using services_test::ServiceRun;
using VQCore::Utils::JsonValue;
using VQGameCore::Events::GameCoreEvents;

namespace {

constexpr const char* LEVEL_KEY = VQCore::SaveData::BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX;
constexpr const char* STAGE_KEY = VQCore::SaveData::BucketGameCore::PROGRESS_MANAGER_STAGE_INDEX;

} // namespace

class ProgressManagerTest : public ServiceRun
{
protected:
    Gantry::GameCoreAccess::ProgressManagerAccess& Progress()
    {
        return *Gantry::GameCore()->ProgressManager();
    }

    // Looks only at the newest event, so call it right after the action under test. The ASSERT
    // ends this helper and not the calling test.
    void ExpectLastEvent(int level, int stage, const char* state)
    {
        ASSERT_FALSE(Delivered().GetEvents().empty());
        const auto& table = Delivered().GetEvents().back();
        EXPECT_EQ(table.at("event_info_type"), JsonValue("game_level_progress"));
        EXPECT_EQ(table.at("level"), JsonValue(level));
        EXPECT_EQ(table.at("stage"), JsonValue(stage));
        EXPECT_EQ(table.at("state"), JsonValue(state));
    }
};

TEST_F(ProgressManagerTest, AFreshInstallStartsAtLevelZeroStageZero)
{
    EXPECT_EQ(Tarvo::CurrentLevel(), 0);
    EXPECT_EQ(Tarvo::CurrentStage(), 0);
}

// One CompleteStage call: the level size, the stage it starts on and the state expected
// afterwards. A stageNumber of -1 means the current stage is reported.
struct CompleteCase
{
    const char* name;
    int levelSize;
    int startStage;
    bool completes;
    int level;       // afterwards
    int stage;       // afterwards
    int stageNumber; // passed in
    int reportedStage;
};

class CompleteStageTest : public ProgressManagerTest, public ::testing::WithParamInterface<CompleteCase>
{
};

TEST_P(CompleteStageTest, AdvancesAndReportsTheOldLevelAndStage)
{
    const CompleteCase& c = GetParam();
    // A level other than 0 makes the old level 5 and the new level 6 easy to tell apart in the
    // checks.
    Progress().OverrideLevel(5);
    Progress().OverrideStage(c.startStage);
    int levelCompleted = 0;
    int levelSeenByListener = -1;
    GameCoreEvents::LevelCompleted.Add(this, [&] {
        ++levelCompleted;
        // Read inside the callback to show that the level has already advanced when the event is
        // raised.
        levelSeenByListener = Tarvo::CurrentLevel();
    });

    EXPECT_EQ(Tarvo::CompleteStage(c.levelSize, -1, c.stageNumber), c.completes);

    EXPECT_EQ(Tarvo::CurrentLevel(), c.level);
    EXPECT_EQ(Tarvo::CurrentStage(), c.stage);
    EXPECT_EQ(levelCompleted, c.completes ? 1 : 0);
    if (c.completes)
    {
        EXPECT_EQ(levelSeenByListener, c.level);
    }
    // Written to the store at once.
    EXPECT_EQ(Tarvo::GetInt(LEVEL_KEY), c.level);
    EXPECT_EQ(Tarvo::GetInt(STAGE_KEY), c.stage);
    // The report names level 5 even where the player is now on level 6.
    ExpectLastEvent(5, c.reportedStage, "complete");
}

// The stage goes up by one, and the level is complete once it reaches the size. LastOfThree goes
// from 2 to 3, so the level becomes 6 and the stage 0. StagePastTheSize goes from 3 to 4 with a
// size of 2 and still completes, so an exact match is not required. A size of 0 or less counts
// stages without ending the level. An explicit stage number changes the report only: stage 1 still
// becomes 2 while 7 is reported.
INSTANTIATE_TEST_SUITE_P(Cases, CompleteStageTest,
                         ::testing::Values(CompleteCase{"OneStageLevels", 1, 0, true, 6, 0, -1, 0},
                                           CompleteCase{"FirstOfThree", 3, 0, false, 5, 1, -1, 0},
                                           CompleteCase{"LastOfThree", 3, 2, true, 6, 0, -1, 2},
                                           CompleteCase{"ExplicitStageNumber", 3, 1, false, 5, 2, 7, 7},
                                           CompleteCase{"SizeZeroOnlyCountsStages", 0, 4, false, 5, 5, -1, 4},
                                           CompleteCase{"NegativeSize", -2, 0, false, 5, 1, -1, 0},
                                           CompleteCase{"StagePastTheSize", 2, 3, true, 6, 0, -1, 3}),
                         [](const ::testing::TestParamInfo<CompleteCase>& info) {
                             // Test names built from the case name must be unique and may hold
                             // only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(ProgressManagerTest, FailStageChangesNothingAndReportsAFailure)
{
    Progress().OverrideLevel(2);
    Progress().OverrideStage(1);
    Tarvo::FailStage();
    EXPECT_EQ(Tarvo::CurrentLevel(), 2);
    EXPECT_EQ(Tarvo::CurrentStage(), 1);
    ExpectLastEvent(2, 1, "fail");
    // The second argument replaces the stage in the report; the current stage remains 1.
    Tarvo::FailStage(-1, 4);
    ExpectLastEvent(2, 4, "fail");
}

TEST_F(ProgressManagerTest, StartStageReportsAndRaisesGameStageStarted)
{
    Progress().OverrideLevel(3);
    int started = 0;
    GameCoreEvents::GameStageStarted.Add(this, [&] { ++started; });
    Tarvo::StartStage();
    EXPECT_EQ(started, 1);
    ExpectLastEvent(3, 0, "start");
    // Starting a stage delivers one event, and overriding the level beforehand delivered none.
    EXPECT_EQ(Delivered().GetEvents().size(), 1u);
}

TEST_F(ProgressManagerTest, ProgressSurvivesARestart)
{
    // From level 0, stage 0, a size of 1 completes the level: level 1, stage 0. The next call,
    // with a size of 3, only moves on to stage 1.
    Tarvo::CompleteStage(1);
    Tarvo::CompleteStage(3);
    Tarvo::Save();
    Restart();
    EXPECT_EQ(Tarvo::CurrentLevel(), 1);
    EXPECT_EQ(Tarvo::CurrentStage(), 1);
}

TEST_F(ProgressManagerTest, MemorySettersDoNotPersist)
{
    VQGameCore::Progress::ProgressManager* manager = Progress().GetProgressManager();
    // This setter changes the value in memory alone, so the store still holds 0. Use it only where
    // the change need not outlast the session.
    manager->SetCurrentLevel(8);
    EXPECT_EQ(Tarvo::CurrentLevel(), 8);
    EXPECT_EQ(Tarvo::GetInt(LEVEL_KEY), 0);
}
