/*
 * Declares the accessor that owns the core services and gives game code typed access to the store,
 * plus a few calls on the others. A caller fills a Services bundle and passes it to Initialise;
 * from then on the accessor is reached through Gantry::Core(). The plain-typed store calls are
 * defined in the .cpp file, while the list and dictionary calls are templates and so have their
 * bodies here.
 */
#pragma once

#include "services/facade/Gantry.h"
#include "services/store/SaveDataManager.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Canvas;
}

namespace VQCore {
// Forward declarations are enough for the unique_ptr members and pointer getters below; code that
// calls or destroys one of these services must include its header.
class CoreUI;
class DeviceSettingsManager;
class IDFAManager;
class InputController;
class LocalPushNotificationManager;
class NetworkSettingsManager;
class UseStatsManager;
class WebResourcesManager;
} // namespace VQCore

// The core services: the store, use statistics, device settings, push notifications, the core UI,
// input, network settings, the advertising-identifier prompt and web resources.
//
// Store operations take (bucketKey, value or default, subKey) and forward to the store; while
// there is no store, getters return the default and setters, deletes and saves do nothing.
class Gantry::CoreAccess
{
public:
    // The caller sets the services it has and leaves the rest null. Move-only, because it owns
    // them.
    struct Services
    {
        std::unique_ptr<VQCore::SaveData::SaveDataManager> saveDataManager;
        std::unique_ptr<VQCore::UseStatsManager> useStatsManager;
        std::unique_ptr<VQCore::DeviceSettingsManager> deviceSettingsManager;
        std::unique_ptr<VQCore::LocalPushNotificationManager> localPushNotificationManager;
        std::unique_ptr<VQCore::CoreUI> coreUI;
        std::unique_ptr<VQCore::InputController> inputController;
        std::unique_ptr<VQCore::NetworkSettingsManager> networkSettingsManager;
        std::unique_ptr<VQCore::IDFAManager> idfaManager;
        std::unique_ptr<VQCore::WebResourcesManager> webResourcesManager;
        Services();
        // Declared by hand because the declared destructor suppresses the implicit move
        // constructor. There is no move assignment, so a bundle can be handed over but not
        // reassigned.
        Services(Services&&) noexcept;
        ~Services();
    };

    explicit CoreAccess(Services services);
    ~CoreAccess();
    // Creates the accessor unless one exists (then the services are dropped and false returned).
    static bool Initialise(Services services);

    // The default comes before the sub-key, so a read with a sub-key must spell out the default
    // too: GetInt(key, 0, id).
    int GetInt(std::string_view bucketKey, int defaultValue = 0, std::string_view subKey = {}) const;
    void SetInt(std::string_view bucketKey, int value, std::string_view subKey = {});
    // A step other than 1 needs all four arguments: IncrementAndSetInt(key, 0, {}, 5) adds 5 with
    // no sub-key.
    int IncrementAndSetInt(std::string_view bucketKey, int defaultValue = 0, std::string_view subKey = {},
                           int increment = 1);
    float GetFloat(std::string_view bucketKey, float defaultValue = 0.0f, std::string_view subKey = {}) const;
    void SetFloat(std::string_view bucketKey, float value, std::string_view subKey = {});
    // A string literal in second place would convert to bool and become the default, so a sub-key
    // must stay third.
    bool GetBool(std::string_view bucketKey, bool defaultValue = false, std::string_view subKey = {}) const;
    void SetBool(std::string_view bucketKey, bool value, std::string_view subKey = {});
    std::int64_t GetLong(std::string_view bucketKey, std::int64_t defaultValue = 0,
                         std::string_view subKey = {}) const;
    void SetLong(std::string_view bucketKey, std::int64_t value, std::string_view subKey = {});
    // The second text is the default, not the sub-key: GetString(key, id) reads key alone and
    // falls back to id.
    std::string GetString(std::string_view bucketKey, std::string_view defaultValue = {},
                          std::string_view subKey = {}) const;
    void SetString(std::string_view bucketKey, std::string_view value, std::string_view subKey = {});
    // There is no default parameter, so here the second argument is the sub-key. The caller must
    // name T, which cannot be deduced from the arguments.
    template <class T> std::vector<T> GetList(std::string_view bucketKey, std::string_view subKey = {}) const
    {
        return m_saveDataManager ? m_saveDataManager->GetList<T>(bucketKey, subKey) : std::vector<T>{};
    }
    template <class T>
    void SetList(std::string_view bucketKey, const std::vector<T>& value, std::string_view subKey = {})
    {
        if (m_saveDataManager)
        {
            m_saveDataManager->SetList(bucketKey, subKey, value);
        }
    }
    template <class K, class V>
    std::map<K, V> GetDictionary(std::string_view bucketKey, std::string_view subKey = {}) const
    {
        return m_saveDataManager ? m_saveDataManager->GetDictionary<K, V>(bucketKey, subKey)
                                 : std::map<K, V>{};
    }
    template <class K, class V>
    void SetDictionary(std::string_view bucketKey, const std::map<K, V>& value, std::string_view subKey = {})
    {
        if (m_saveDataManager)
        {
            m_saveDataManager->SetDictionary(bucketKey, subKey, value);
        }
    }
    void DeleteKey(std::string_view bucketKey, std::string_view subKey = {});
    // Writes every changed bucket and commits the preference storage.
    void SaveBucketData();

    // Shows nothing on this platform: calls back at once when a callback is given.
    void TryShowIDFAUsingTimeBomb(const std::function<void()>& callback);
    // The core UI's canvas, kept across scene loads; every pop-up is placed on it.
    engine::Canvas* GetCanvas() const;
    void ShowPopUpInfo(const std::function<void()>& closedCallback, const std::string& overrideBodyText = {});
    bool IsInAirplaneMode() const;
    void RecordNewPlay();

    // The pointers from these getters are borrowed: null when the service was not supplied, and
    // valid only while the accessor lives. Callers must not delete them.
    VQCore::SaveData::SaveDataManager* GetSaveDataManager() const { return m_saveDataManager.get(); }
    VQCore::UseStatsManager* GetUseStatsManager() const { return m_useStatsManager.get(); }
    VQCore::LocalPushNotificationManager* GetLocalPushNotificationManager() const
    {
        return m_localPushNotificationManager.get();
    }
    VQCore::NetworkSettingsManager* GetNetworkSettingsManager() const
    {
        return m_networkSettingsManager.get();
    }
    VQCore::InputController* GetInputController() const { return m_inputController.get(); }

private:
    // Members are initialised in this order whatever the constructor's list says, so keep the two
    // in step.
    std::unique_ptr<VQCore::SaveData::SaveDataManager> m_saveDataManager;
    std::unique_ptr<VQCore::UseStatsManager> m_useStatsManager;
    std::unique_ptr<VQCore::DeviceSettingsManager> m_deviceSettingsManager;
    std::unique_ptr<VQCore::LocalPushNotificationManager> m_localPushNotificationManager;
    std::unique_ptr<VQCore::CoreUI> m_coreUI;
    std::unique_ptr<VQCore::InputController> m_inputController;
    std::unique_ptr<VQCore::NetworkSettingsManager> m_networkSettingsManager;
    std::unique_ptr<VQCore::IDFAManager> m_idfaManager;
    std::unique_ptr<VQCore::WebResourcesManager> m_webResourcesManager;
};
