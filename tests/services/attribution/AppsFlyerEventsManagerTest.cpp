/*
 * Checks which attribution events the manager prepares, reading them back through
 * lastPreparedEvent. The first test drives it indirectly, by completing a stage so that the game's
 * own event reaches it; the second calls its Send methods directly. The last checks that its
 * subscription ends with the services.
 */
#include "support/ServiceRun.h"

#include "services/facade/GantryAttributionAccess.h"
#include "services/facade/GantryGameCoreAccess.h"
#include "services/facade/Tarvo.h"

using services_test::ServiceRun;
using VQAttribution::AppsFlyerEventsManager;

using AppsFlyerEventsManagerTest = ServiceRun;

TEST_F(AppsFlyerEventsManagerTest, CompletingALevelPreparesTheLevelJustFinished)
{
    const AppsFlyerEventsManager& manager = Gantry::Attribution()->GetAppsFlyerEventsManager();
    Gantry::GameCore()->ProgressManager()->OverrideLevel(3);
    // Overriding the level prepares nothing, so the event found below comes from the completed
    // stage.
    EXPECT_FALSE(manager.lastPreparedEvent().has_value());
    ASSERT_TRUE(Tarvo::CompleteStage(1)); // level 3 done, level 4 current
    ASSERT_EQ(Tarvo::CurrentLevel(), 4);
    ASSERT_TRUE(manager.lastPreparedEvent().has_value());
    EXPECT_EQ(manager.lastPreparedEvent()->eventName, AppsFlyerEventsManager::APPSFLYER_LEVEL_ACHIEVED_EVENT);
    // The whole map is compared, so this also shows that no score is sent along.
    EXPECT_EQ(manager.lastPreparedEvent()->parameters,
              (VQAttribution::AppsFlyerEvents::Parameters{{"af_level", "3"}}));
}

TEST_F(AppsFlyerEventsManagerTest, ScoresHaveEightDecimalsAndAdEventsNameTheirTypeInDollars)
{
    AppsFlyerEventsManager& manager = Gantry::Attribution()->GetAppsFlyerEventsManager();
    manager.SendLevelAchievedEvent(2, 1.5f);
    EXPECT_EQ(manager.lastPreparedEvent()->parameters.at("af_score"), "1.50000000");
    EXPECT_EQ(manager.lastPreparedEvent()->parameters.at("af_level"), "2");
    manager.SendAdViewedEvent(AppsFlyerEventsManager::REWARD_TYPE_NAME);
    EXPECT_EQ(manager.lastPreparedEvent()->eventName, "af_ad_view");
    EXPECT_EQ(
        manager.lastPreparedEvent()->parameters,
        (VQAttribution::AppsFlyerEvents::Parameters{{"af_adrev_ad_type", "reward"}, {"af_currency", "USD"}}));
    manager.SendAdClickedEvent(AppsFlyerEventsManager::INTERSTITIAL_TYPE_NAME);
    EXPECT_EQ(manager.lastPreparedEvent()->eventName, "af_ad_click");
    // Preparing and sending are separate decisions: the click event was prepared above, yet it is
    // not one to send.
    EXPECT_FALSE(manager.ShouldSendEvent("af_ad_click"));
}

TEST_F(AppsFlyerEventsManagerTest, TheManagerStopsListeningWhenTheServicesGo)
{
    world.reset();
    Gantry::Reset();
    // The event list is static and outlives the services, so a handler left in it would point at a
    // destroyed manager.
    EXPECT_TRUE(VQGameCore::Events::GameCoreEvents::LevelCompleted.empty());
    // Starts the services again, so that the fixture's tear-down has something to take down.
    Boot();
}
