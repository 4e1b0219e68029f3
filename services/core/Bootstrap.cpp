/*
 * Brings the services up in one fixed sequence and then passes application events on to them. Init
 * loads the settings, builds the core services around the store, then starts analytics, the other
 * facades, audio and haptics, noting each step by name. Start runs later and applies the audio
 * settings before any music. Pause and focus changes meet in HandlePause, which, like the quit
 * handler, places the store's save between the high and low priority notifications. The flags
 * m_started, m_paused and m_quit decide whether an event is acted on.
 */
#include "services/core/Bootstrap.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/DebugProvider.h"
#include "services/analytics/FirehoseProvider.h"
#include "services/audio/AudioInterface.h"
#include "services/core/CoreEvents.h"
#include "services/core/CoreUI.h"
#include "services/core/DeviceSettingsManager.h"
#include "services/core/IDFAManager.h"
#include "services/core/InputController.h"
#include "services/core/LocalPushNotificationManager.h"
#include "services/core/NetworkSettingsManager.h"
#include "services/core/UseStatsManager.h"
#include "services/core/WebResourcesManager.h"
#include "services/facade/GantryAdsAccess.h"
#include "services/facade/GantryAnalyticsAccess.h"
#include "services/facade/GantryAttributionAccess.h"
#include "services/facade/GantryAudioAccess.h"
#include "services/facade/GantryCoreAccess.h"
#include "services/facade/GantryCrossPromotionAccess.h"
#include "services/facade/GantryGDPRAccess.h"
#include "services/facade/GantryGameCoreAccess.h"
#include "services/facade/GantryHapticsAccess.h"
#include "services/facade/GantryRatingAccess.h"

#include <chrono>

namespace VQCore {

namespace {

// Wall-clock time, so it can jump when the device clock is changed. Fractions of a millisecond are
// dropped: 1.5 seconds after the epoch gives 1500.
std::int64_t EpochMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Null until Init has handed the analytics manager to its facade, so callers check the result.
VQAnalytics::AnalyticsManager* Analytics()
{
    Gantry::AnalyticsAccess* analytics = Gantry::Analytics();
    return analytics != nullptr ? &analytics->GetAnalyticsManager() : nullptr;
}

} // namespace

// Keeps the bare pointer without owning it. It is read only while the core services are being
// built, so a call after that doesn't change the delegate of a store already running.
void Bootstrap::SetSaveDataDelegate(SaveData::SaveDataManager::IDelegate* saveDataDelegate)
{
    s_saveDataDelegate = saveDataDelegate;
}

void Bootstrap::Reflect(engine::TypeBuilder<Bootstrap>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_saveDataInterface", &Bootstrap::m_saveDataInterface);
    type.Field("m_audioInterface", &Bootstrap::m_audioInterface);
}

SaveData::SaveDataManager::IDelegate* Bootstrap::FindSaveDataDelegate() const
{
    if (s_saveDataDelegate != nullptr)
    {
        return s_saveDataDelegate;
    }
    // Gives null both when the field is unset and when the component doesn't implement IDelegate;
    // the store is then initialised without a delegate.
    return dynamic_cast<SaveData::SaveDataManager::IDelegate*>(m_saveDataInterface.Get());
}

void Bootstrap::Init()
{
    // Start, Update, pause and quit all check this flag, so an instance whose Init never ran
    // ignores them.
    m_started = true;
    LoadSettings();
    // The location-data manager is made but, as on every platform, recording is not started.
    m_startUpSteps.push_back(STEP_HUQ);
    // The debugger has nothing to start on this platform.
    m_startUpSteps.push_back(STEP_DEBUGGER);
    StartCoreServices();

    Gantry::GameCoreAccess::Initialise();
    m_startUpSteps.push_back(STEP_GAME_CORE);

    auto analytics = std::make_unique<VQAnalytics::AnalyticsManager>();
    analytics->AddProvider(std::make_unique<VQAnalytics::FirehoseProvider>());
    analytics->AddProvider(std::make_unique<VQAnalytics::DebugProvider>());
    // Both providers are added before this hand-over because the local pointer is empty
    // afterwards; later code reaches the manager through Analytics().
    Gantry::AnalyticsAccess::Initialise(std::move(analytics));
    m_startUpSteps.push_back(STEP_ANALYTICS);

    Gantry::GDPRAccess::Initialise();
    m_startUpSteps.push_back(STEP_GDPR);
    Gantry::AttributionAccess::Initialise();
    m_startUpSteps.push_back(STEP_ATTRIBUTION);
    // Only the name is recorded for this step, with no call beside it; the same holds for the
    // application delegate step below.
    m_startUpSteps.push_back(STEP_SPLASH);
    Gantry::AdsAccess::Initialise();
    m_startUpSteps.push_back(STEP_ADS);
    Gantry::CrossPromotionAccess::Initialise();
    m_startUpSteps.push_back(STEP_CROSS_PROMOTION);
    m_startUpSteps.push_back(STEP_APPLICATION_DELEGATE);
    Gantry::RatingAccess::Initialise();
    m_startUpSteps.push_back(STEP_RATING);

    StartAudio();
    m_startUpSteps.push_back(STEP_AUDIO);
    StartHaptics();
    m_startUpSteps.push_back(STEP_HAPTICS);

    // Components run in creation order here; no per-type priority is needed yet.
    m_startUpSteps.push_back(STEP_SCENE_EXECUTION_ORDER);
}

// Does nothing when settings are already loaded or there is no data directory. A failed load is
// only logged, and start-up carries on.
void Bootstrap::LoadSettings()
{
    const std::string& dataDir = engine::Application::persistentDataPath();
    if (engine::Settings::loaded() || dataDir.empty())
        return;
    std::string error;
    if (!engine::Settings::Load(dataDir, &error))
        engine::Log::Warning(error + "; using the environment's settings only");
}

void Bootstrap::StartAudio()
{
    if (Gantry::Audio() != nullptr)
        return;
    // The scene field wins over a component on this object. The manager keeps a plain pointer to
    // whichever is found, so a component referenced from the field must not be destroyed before
    // the manager.
    const VQAudio::Interface::AudioInterface* audioInterface = m_audioInterface.Get();
    if (audioInterface == nullptr)
        audioInterface = gameObject()->GetComponent<VQAudio::Interface::AudioInterface>();
    auto audio = std::make_unique<VQAudio::AudioManager>();
    audio->Initialise(audioInterface);
    Gantry::AudioAccess::Initialise(std::move(audio));
}

void Bootstrap::StartHaptics()
{
    if (Gantry::Haptics() != nullptr)
        return;
    // The haptics manager is a component and needs an object of its own. The facade receives a
    // plain pointer to it, so the object is kept across scene loads.
    engine::GameObject* object = engine::GameObject::Create(VQHaptics::Haptics::HapticsManager::OBJECT_NAME);
    engine::Object::DontDestroyOnLoad(object);
    auto* haptics = object->AddComponent<VQHaptics::Haptics::HapticsManager>();
    haptics->Initialise();
    Gantry::HapticsAccess::Initialise(haptics);
}

void Bootstrap::Start()
{
    if (!m_started)
        return;
    Gantry::AudioAccess* audio = Gantry::Audio();
    if (audio == nullptr)
        return;
    VQAudio::AudioManager& manager = audio->GetAudioManager();
    // The snapshot is applied before the music starts, so the first sound is already mixed by the
    // player's settings. MusicEnabled isn't checked below because the setting acts through the
    // snapshot.
    manager.Start();
    const VQAudio::Interface::AudioInterface* audioInterface = m_audioInterface.Get();
    if (audioInterface == nullptr)
        audioInterface = gameObject()->GetComponent<VQAudio::Interface::AudioInterface>();
    const VQAudio::AudioSoundList* sounds = manager.FindAudioSoundList();
    // The arguments after the channel are no delay, forced and looping. Music needs an audio
    // interface that asks for it and a sound list.
    if (audioInterface != nullptr && audioInterface->playMusicOnStart() && sounds != nullptr)
        manager.Play(sounds->MusicMain, VQAudio::AudioManager::CHANNEL_MUSIC, 0, true, true);
}

// Builds every manager into a local bundle and hands it over in one move at the end. When core
// services already exist it returns early, and the steps from the save data to the core access are
// then missing from m_startUpSteps.
void Bootstrap::StartCoreServices()
{
    if (Gantry::Core() != nullptr)
    {
        // A run that already has its core services keeps them (and their loaded store).
        return;
    }
    Gantry::CoreAccess::Services services;
    services.saveDataManager = std::make_unique<SaveData::SaveDataManager>();
    // The store comes first because the use statistics are initialised with it.
    services.saveDataManager->Initialise(FindSaveDataDelegate());
    m_startUpSteps.push_back(STEP_SAVE_DATA);

    services.useStatsManager = std::make_unique<UseStatsManager>(EpochMilliseconds());
    // The plain pointer stays valid after the bundle is moved, since moving a unique_ptr doesn't
    // move the object it owns.
    services.useStatsManager->Initialise(services.saveDataManager.get());
    m_startUpSteps.push_back(STEP_USE_STATS);
    m_startUpSteps.push_back(STEP_APPLICATION_DELEGATE);

    services.deviceSettingsManager = std::make_unique<DeviceSettingsManager>();
    services.deviceSettingsManager->Initialise();
    m_startUpSteps.push_back(STEP_DEVICE_SETTINGS);
    services.localPushNotificationManager = std::make_unique<LocalPushNotificationManager>();
    services.localPushNotificationManager->Initialise();
    services.coreUI = std::make_unique<CoreUI>();
    services.coreUI->Initialise();
    m_startUpSteps.push_back(STEP_CORE_UI);
    services.inputController = std::make_unique<InputController>();
    services.inputController->Initialise();
    m_startUpSteps.push_back(STEP_INPUT);
    services.networkSettingsManager = std::make_unique<NetworkSettingsManager>();
    services.networkSettingsManager->Initialise();
    m_startUpSteps.push_back(STEP_NETWORK_SETTINGS);
    services.idfaManager = std::make_unique<IDFAManager>();
    services.idfaManager->Initialise();
    m_startUpSteps.push_back(STEP_IDFA);
    services.webResourcesManager = std::make_unique<WebResourcesManager>();
    services.webResourcesManager->Initialise();
    m_startUpSteps.push_back(STEP_WEB_RESOURCES);

    // Gantry::Core() is still null while the managers above initialise, so they can't find each
    // other through it; what one needs has to be passed in, as the store is.
    Gantry::CoreAccess::Initialise(std::move(services));
    m_startUpSteps.push_back(STEP_CORE_ACCESS);
}

void Bootstrap::Update()
{
    // The m_started check keeps an instance that never started from sending a second notification
    // for the same press.
    if (m_started && engine::Input::GetKeyDown(engine::KeyCode::ESCAPE))
        Events::CoreEvents::SendSystemBackPressed();
}

void Bootstrap::OnApplicationPause(bool paused)
{
    HandlePause(paused);
}

void Bootstrap::OnApplicationFocus(bool focused)
{
    HandlePause(!focused);
}

// Minimising calls this with true from the pause and again with true from the focus loss; the
// second call equals m_paused and returns. On the way back the first false does the work and the
// second is ignored.
void Bootstrap::HandlePause(bool paused)
{
    // A minimised window reports both a pause and a focus loss: act once per change.
    if (!m_started || m_quit || paused == m_paused)
    {
        return;
    }
    m_paused = paused;
    Gantry::CoreAccess* core = Gantry::Core();
    if (core != nullptr && core->GetLocalPushNotificationManager() != nullptr)
    {
        core->GetLocalPushNotificationManager()->OnApplicationPause(paused);
    }
    VQAnalytics::AnalyticsManager* analytics = Analytics();
    if (analytics != nullptr && paused)
    {
        // Analytics is suspended before the high priority listeners run.
        analytics->SetSuspended(true);
    }
    Events::CoreEvents::SendHighPriorityOnApplicationPause(paused);
    if (core != nullptr && core->GetUseStatsManager() != nullptr)
    {
        core->GetUseStatsManager()->OnApplicationPause(paused);
    }
    if (analytics != nullptr)
    {
        analytics->OnApplicationPause(paused);
    }
    // The save comes after the high priority listeners, use statistics and analytics, so what they
    // put in the store during a pause is there when it is saved. Low priority listeners run after
    // the save.
    SaveData::SaveDataManager* store = core != nullptr ? core->GetSaveDataManager() : nullptr;
    if (paused)
    {
        if (store != nullptr)
        {
            store->DoOnApplicationPause(true);
        }
    }
    else if (core != nullptr && core->GetUseStatsManager() != nullptr)
    {
        // Runs only on resume, after the use statistics have been told that the pause is over.
        core->GetUseStatsManager()->CheckForNewSession();
    }
    Events::CoreEvents::SendLowPriorityOnApplicationPause(paused);
}

void Bootstrap::OnApplicationQuit()
{
    if (!m_started || m_quit)
    {
        return;
    }
    // Set before anything is sent, so a repeated quit, or a pause or focus change arriving during
    // or after this one, does nothing.
    m_quit = true;
    VQAnalytics::AnalyticsManager* analytics = Analytics();
    if (analytics != nullptr)
    {
        analytics->SetSuspended(true);
    }
    Events::CoreEvents::SendHighPriorityOnApplicationQuit();
    Gantry::CoreAccess* core = Gantry::Core();
    if (core != nullptr && core->GetSaveDataManager() != nullptr)
    {
        // Here the store is called before analytics, the reverse of the order in HandlePause; high
        // priority listeners still run ahead of it.
        core->GetSaveDataManager()->DoOnApplicationQuit();
    }
    if (analytics != nullptr)
    {
        analytics->OnApplicationQuit();
    }
    Events::CoreEvents::SendLowPriorityOnApplicationQuit();
}

} // namespace VQCore

ENGINE_REGISTER_COMPONENT(VQCore::Bootstrap);
