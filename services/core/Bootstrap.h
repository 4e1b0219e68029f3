#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Ref.h"
#include "services/MonoSingleton.h"
#include "services/location/HuqManager.h"
#include "services/store/SaveDataManager.h"

#include <string>
#include <vector>

namespace VQAudio::Interface {
class AudioInterface;
}

namespace VQCore {

// The service layer's start-up component. It sits in the first scene; the first instance keeps
// its object across scene loads and initialises every service once, in a fixed order, starting
// with the store, so game code finds the store loaded from its first frame on. A second instance
// destroys its own object.
//
// The game hands the store its project buckets through a save-data delegate: either
// SetSaveDataDelegate before the first scene loads, or the scene field "m_saveDataInterface"
// referencing a component that implements SaveDataManager::IDelegate. The static one wins.
//
// The deployment settings (engine::Settings: endpoint hosts, ids, keys) are read from the data dir
// first, unless the program has loaded them already. Audio takes its mixer, snapshots and sound
// list from the AudioInterface in the scene field "m_audioInterface" (else one on this object);
// without one every sound is a one-off at the world origin. When the first frame begins the audio
// snapshot of the player's settings is applied.
//
// Pause, focus loss and quit reach the services in a fixed order; the store saves on pause (and
// focus loss) and on quit, never on resume. The back key (Escape) is raised here, once per press,
// as the core system-back notification.
class Bootstrap : public MonoSingleton<Bootstrap>
{
public:
    // Start-up steps, in order.
    static constexpr const char* STEP_HUQ = "Huq";
    static constexpr const char* STEP_DEBUGGER = "Debugger";
    static constexpr const char* STEP_SAVE_DATA = "SaveDataManager";
    static constexpr const char* STEP_USE_STATS = "UseStatsManager";
    static constexpr const char* STEP_APPLICATION_DELEGATE = "ApplicationDelegateRelay";
    static constexpr const char* STEP_DEVICE_SETTINGS = "DeviceSettingsManager";
    static constexpr const char* STEP_CORE_UI = "CoreUI";
    static constexpr const char* STEP_INPUT = "InputController";
    static constexpr const char* STEP_NETWORK_SETTINGS = "NetworkSettingsManager";
    static constexpr const char* STEP_IDFA = "IDFAManager";
    static constexpr const char* STEP_WEB_RESOURCES = "WebResourcesManager";
    static constexpr const char* STEP_CORE_ACCESS = "CoreAccess";
    static constexpr const char* STEP_GAME_CORE = "GameCore";
    static constexpr const char* STEP_ANALYTICS = "Analytics";
    static constexpr const char* STEP_GDPR = "GDPR";
    static constexpr const char* STEP_ATTRIBUTION = "Attribution";
    static constexpr const char* STEP_SPLASH = "SplashScreen";
    static constexpr const char* STEP_ADS = "Ads";
    static constexpr const char* STEP_CROSS_PROMOTION = "CrossPromotion";
    static constexpr const char* STEP_RATING = "Rating";
    static constexpr const char* STEP_AUDIO = "Audio";
    static constexpr const char* STEP_HAPTICS = "Haptics";
    static constexpr const char* STEP_SCENE_EXECUTION_ORDER = "SceneExecutionOrder";

    // The project's bucket source; must outlive the run. nullptr goes back to the scene field.
    static void SetSaveDataDelegate(SaveData::SaveDataManager::IDelegate* saveDataDelegate);

    // The start-up steps this instance ran, in order (empty for an instance that did not start).
    const std::vector<std::string>& GetStartUpSteps() const { return m_startUpSteps; }

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    // Focus loss is handled as a pause, regaining focus as a resume.
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    static void Reflect(engine::TypeBuilder<Bootstrap>& type);

protected:
    void Init() override;

private:
    void LoadSettings();
    void StartCoreServices();
    void StartAudio();
    void StartHaptics();
    void HandlePause(bool paused);
    SaveData::SaveDataManager::IDelegate* FindSaveDataDelegate() const;

    engine::Ref<engine::Component> m_saveDataInterface;
    engine::Ref<VQAudio::Interface::AudioInterface> m_audioInterface;
    VQCore::Native::Huq::HuqManager m_huqManager;
    std::vector<std::string> m_startUpSteps;
    bool m_started = false;
    bool m_paused = false;
    bool m_quit = false;

    static inline SaveData::SaveDataManager::IDelegate* s_saveDataDelegate = nullptr;
};

} // namespace VQCore
