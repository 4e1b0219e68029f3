/*
 * Checks the life cycle of the services: the order they start in, what a restart reads back, and
 * when pause, focus loss and quit write the store. Most tests change a value through Tarvo, cause
 * a save or leave it out, then call Restart and read the value again. The rest cover a duplicate
 * Bootstrap, the analytics providers, the settings file and the back button. Restart does not save
 * by itself, so a value survives only if something wrote it first.
 */
#include "support/ServiceRun.h"
#include "support/TempDir.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "services/analytics/FirehoseProvider.h"
#include "services/facade/GantryCoreAccess.h"
#include "services/facade/GantryGameCoreAccess.h"
#include "services/facade/Tarvo.h"
#include "services/store/BucketGameCore.h"

#include <fstream>

using services_test::ProjectBucket;
using services_test::ServiceRun;
using VQCore::Bootstrap;
using VQCore::Events::CoreEvents;

namespace {

constexpr const char* LEVEL_KEY = VQCore::SaveData::BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX;

} // namespace

using BootstrapTest = ServiceRun;

TEST_F(BootstrapTest, StartsTheServicesInOrderWithTheStoreFirst)
{
    // The whole list is compared, so order and repeats both count. The application delegate step
    // appears twice, fifth and again after cross promotion. Save data is third, ahead of use
    // stats, game core and analytics. A new start-up step has to be added here at its exact place.
    const std::vector<std::string> expected = {
        Bootstrap::STEP_HUQ,
        Bootstrap::STEP_DEBUGGER,
        Bootstrap::STEP_SAVE_DATA,
        Bootstrap::STEP_USE_STATS,
        Bootstrap::STEP_APPLICATION_DELEGATE,
        Bootstrap::STEP_DEVICE_SETTINGS,
        Bootstrap::STEP_CORE_UI,
        Bootstrap::STEP_INPUT,
        Bootstrap::STEP_NETWORK_SETTINGS,
        Bootstrap::STEP_IDFA,
        Bootstrap::STEP_WEB_RESOURCES,
        Bootstrap::STEP_CORE_ACCESS,
        Bootstrap::STEP_GAME_CORE,
        Bootstrap::STEP_ANALYTICS,
        Bootstrap::STEP_GDPR,
        Bootstrap::STEP_ATTRIBUTION,
        Bootstrap::STEP_SPLASH,
        Bootstrap::STEP_ADS,
        Bootstrap::STEP_CROSS_PROMOTION,
        Bootstrap::STEP_APPLICATION_DELEGATE,
        Bootstrap::STEP_RATING,
        Bootstrap::STEP_AUDIO,
        Bootstrap::STEP_HAPTICS,
        Bootstrap::STEP_SCENE_EXECUTION_ORDER,
    };
    EXPECT_EQ(bootstrap->GetStartUpSteps(), expected);
    EXPECT_NE(Gantry::Core(), nullptr);
    EXPECT_NE(Gantry::GameCore(), nullptr);
    EXPECT_NE(Gantry::Analytics(), nullptr);
    EXPECT_NE(Gantry::Ads(), nullptr);
    EXPECT_NE(Gantry::Attribution(), nullptr);
    EXPECT_NE(Gantry::CrossPromotion(), nullptr);
    EXPECT_NE(Gantry::GDPR(), nullptr);
    EXPECT_NE(Gantry::Rating(), nullptr);
    EXPECT_NE(Gantry::Audio(), nullptr);
    EXPECT_NE(Gantry::Haptics(), nullptr);
    EXPECT_NE(Gantry::Core()->GetCanvas(), nullptr);
}

TEST_F(BootstrapTest, ProgressIsReadFromTheLoadedStore)
{
    Tarvo::SetInt(LEVEL_KEY, 4);
    // Without this write the restart would come up on the level stored before, not on 4.
    Tarvo::Save();
    Restart();
    // The progress store was created after the store had loaded, so it starts on the saved level.
    EXPECT_EQ(Tarvo::CurrentLevel(), 4);
}

TEST_F(BootstrapTest, TheGameDelegateAddsItsBuckets)
{
    Tarvo::SetInt(ProjectBucket::COINS, 250);
    Tarvo::Save();
    // The project bucket is written under its own key, apart from the built-in game core bucket.
    EXPECT_TRUE(prefs->IsCommitted(ProjectBucket::BUCKET_KEY));
    Restart();
    // The default of -1 differs from any stored amount here, so 250 can only come from the
    // reloaded bucket.
    EXPECT_EQ(Tarvo::GetInt(ProjectBucket::COINS, -1), 250);
}

TEST_F(BootstrapTest, WithoutADelegateProjectKeysHaveNoOwner)
{
    // Cleared before the restart, because buckets are added while the services start.
    VQCore::Bootstrap::SetSaveDataDelegate(nullptr);
    Restart();
    Tarvo::SetInt(ProjectBucket::COINS, 250);
    // No bucket owns the key, so the write is dropped and the read falls back to its default.
    EXPECT_EQ(Tarvo::GetInt(ProjectBucket::COINS, -1), -1);
}

TEST_F(BootstrapTest, ASecondInstanceDestroysItselfAndStartsNothing)
{
    Gantry::CoreAccess* core = Gantry::Core();
    engine::GameObject* second = engine::GameObject::Create("Bootstrap 2");
    Bootstrap* duplicate = second->AddComponent<Bootstrap>();
    // This reference reads as null once the object is destroyed, where the raw pointer would
    // dangle.
    engine::Ref<engine::GameObject> secondRef = second;
    // Read before the step below, while the duplicate still exists; after it the pointer must not
    // be used.
    EXPECT_TRUE(duplicate->GetStartUpSteps().empty());
    Step();
    EXPECT_EQ(secondRef.Get(), nullptr);
    // The first instance and its services are untouched by the duplicate.
    EXPECT_EQ(Gantry::Core(), core);
    EXPECT_EQ(Bootstrap::Instance(), bootstrap);
}

TEST_F(BootstrapTest, PauseSavesWhatHighPriorityListenersWrite)
{
    // The pause runs in three stages: high priority listeners, the save, then low priority
    // listeners. A listener that still has data to store must therefore use the high priority
    // event.
    CoreEvents::highPriorityOnApplicationPause.Add(this, [](bool paused) {
        if (paused)
        {
            Tarvo::SetInt(LEVEL_KEY, 7);
        }
    });
    bool committedWhenLowRan = false;
    // Sampled inside the callback, because a check after the call could not tell whether the save
    // came before or after this listener.
    CoreEvents::lowPriorityOnApplicationPause.Add(
        this, [&](bool paused) { committedWhenLowRan = paused && prefs->IsCommitted("BUCKET_GAME_CORE"); });

    world->SendApplicationPause(true);

    EXPECT_TRUE(committedWhenLowRan);
    EXPECT_TRUE(Gantry::Analytics()->GetAnalyticsManager().IsSuspended());
    // The 7 was written by the listener during the pause, so reading it after a restart shows that
    // the save included it.
    Restart();
    EXPECT_EQ(Tarvo::GetInt(LEVEL_KEY), 7);
}

TEST_F(BootstrapTest, ResumeDoesNotSave)
{
    world->SendApplicationPause(true);
    // Set after the pause has saved, so this 3 exists only in memory. The resume does not write it
    // and the restart reads back the 0 that was stored.
    Tarvo::SetInt(LEVEL_KEY, 3);
    world->SendApplicationPause(false);
    EXPECT_FALSE(Gantry::Analytics()->GetAnalyticsManager().IsSuspended());
    Restart();
    EXPECT_EQ(Tarvo::GetInt(LEVEL_KEY), 0);
}

TEST_F(BootstrapTest, FocusLossSavesLikeAPause)
{
    Tarvo::SetInt(LEVEL_KEY, 5);
    // No pause is sent, so the focus loss alone must cause the save.
    world->SendApplicationFocus(false);
    Restart();
    EXPECT_EQ(Tarvo::GetInt(LEVEL_KEY), 5);
}

TEST_F(BootstrapTest, APauseReportedTwiceRunsItsHooksOnce)
{
    // A minimised window reports a pause and a focus loss.
    int highCalls = 0;
    CoreEvents::highPriorityOnApplicationPause.Add(this, [&](bool) { ++highCalls; });
    world->SendApplicationPause(true);
    world->SendApplicationFocus(false);
    EXPECT_EQ(highCalls, 1);
    // Coming back is also reported twice and also runs the hooks once: one call for leaving and
    // one for returning make 2.
    world->SendApplicationFocus(true);
    world->SendApplicationPause(false);
    EXPECT_EQ(highCalls, 2);
}

TEST_F(BootstrapTest, QuitSavesBetweenTheHighAndLowPriorityNotifications)
{
    // Quit keeps the same order as a pause: this write comes first, then the save, then the low
    // priority listener that looks for the committed bucket.
    CoreEvents::highPriorityOnApplicationQuit.Add(this, [] { Tarvo::SetInt(LEVEL_KEY, 9); });
    bool committedWhenLowRan = false;
    CoreEvents::lowPriorityOnApplicationQuit.Add(
        this, [&] { committedWhenLowRan = prefs->IsCommitted("BUCKET_GAME_CORE"); });

    world->Quit();

    EXPECT_TRUE(committedWhenLowRan);
    Restart();
    EXPECT_EQ(Tarvo::GetInt(LEVEL_KEY), 9);
}

TEST_F(BootstrapTest, AnalyticsGoToTheHttpProviderFirstThenTheDebugProvider)
{
    VQAnalytics::AnalyticsManager& analytics = Gantry::Analytics()->GetAnalyticsManager();
    auto* firehose = analytics.FindProvider<VQAnalytics::FirehoseProvider>();
    auto* debug = analytics.FindProvider<VQAnalytics::DebugProvider>();
    ASSERT_NE(firehose, nullptr);
    ASSERT_NE(debug, nullptr);
    // Both providers match the interface type, so the search returns the first one in the list and
    // shows the order.
    EXPECT_EQ(analytics.FindProvider<VQAnalytics::IAnalyticsProvider>(), firehose);
}

TEST_F(BootstrapTest, TheSettingsAreReadFromTheDataDirAndABrokenFileNamesNoValue)
{
    TempDir dir("grondal-bootstrap-settings");
    engine::Application::SetPersistentDataPath(dir.path().string());
    std::ofstream(dir.path() / "settings.json") << R"({"analytics_endpoint_host": "events.example.com"})";
    // Drops the values already read, so that the restart reads the new file.
    engine::Settings::Reset();
    Restart();
    EXPECT_EQ(engine::Settings::Get("analytics_endpoint_host"), "events.example.com");

    // The value is an array where a string is expected. The log has to name the file but must not
    // repeat its content, which could be a key.
    std::ofstream(dir.path() / "settings.json") << R"({"huq_api_key": ["secret-value"]})";
    engine::Settings::Reset();
    engine::LogCapture log;
    Restart();
    EXPECT_TRUE(log.Contains("settings.json"));
    EXPECT_FALSE(log.Contains("secret-value"));
    EXPECT_EQ(engine::Settings::Get("huq_api_key"), "");
    // The data path and the settings are shared by the whole process, so both are put back for the
    // tests that follow.
    engine::Application::SetPersistentDataPath({});
    engine::Settings::Reset();
}

TEST_F(BootstrapTest, EscapeIsTheBackButtonOncePerPress)
{
    int backs = 0;
    CoreEvents::SystemBackPressed.Add(this, [&] { ++backs; });
    engine::InputEvent event;
    event.type = engine::InputEvent::Type::KEY_DOWN;
    event.key = engine::KeyCode::ESCAPE;
    world->input().Inject(event);
    // Held for three frames, then released: one press.
    Step(3);
    event.type = engine::InputEvent::Type::KEY_UP;
    world->input().Inject(event);
    Step();
    EXPECT_EQ(backs, 1);

    // A release lies between the two presses, so this key down counts as a new one.
    event.type = engine::InputEvent::Type::KEY_DOWN;
    world->input().Inject(event);
    Step();
    EXPECT_EQ(backs, 2);
    // The listener holds a reference to the local counter and must be gone before the counter is.
    CoreEvents::SystemBackPressed.RemoveAll(this);
}
