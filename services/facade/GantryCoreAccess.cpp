/*
 * Forwards calls from game code to the core services, above all typed reads and writes of the
 * store. The services arrive in one Services bundle, which Initialise moves into the accessor that
 * then owns them. Any of them may be null, so each forwarding method checks its own service first
 * and has a fallback: the default, false, null, an immediate callback or doing nothing. Setters
 * change the store only; SaveBucketData is a separate step that they do not call.
 */
#include "services/facade/GantryCoreAccess.h"

#include "services/core/CoreUI.h"
#include "services/core/DeviceSettingsManager.h"
#include "services/core/IDFAManager.h"
#include "services/core/InputController.h"
#include "services/core/LocalPushNotificationManager.h"
#include "services/core/NetworkSettingsManager.h"
#include "services/core/UseStatsManager.h"
#include "services/core/WebResourcesManager.h"

// Defaulted here, where the service types are complete: the header only forward-declares most of
// them, and unique_ptr needs the full type to delete its object.
Gantry::CoreAccess::Services::Services() = default;
Gantry::CoreAccess::Services::Services(Services&&) noexcept = default;
Gantry::CoreAccess::Services::~Services() = default;

// Moves each pointer out of the by-value bundle, leaving nulls behind. This too needs the complete
// types, since a constructor may have to destroy members already built.
Gantry::CoreAccess::CoreAccess(Services services)
    : m_saveDataManager(std::move(services.saveDataManager)),
      m_useStatsManager(std::move(services.useStatsManager)),
      m_deviceSettingsManager(std::move(services.deviceSettingsManager)),
      m_localPushNotificationManager(std::move(services.localPushNotificationManager)),
      m_coreUI(std::move(services.coreUI)), m_inputController(std::move(services.inputController)),
      m_networkSettingsManager(std::move(services.networkSettingsManager)),
      m_idfaManager(std::move(services.idfaManager)),
      m_webResourcesManager(std::move(services.webResourcesManager))
{}

// Members go in reverse order of declaration, so the store, declared first, is destroyed after all
// the other services.
Gantry::CoreAccess::~CoreAccess() = default;

bool Gantry::CoreAccess::Initialise(Services services)
{
    if (Gantry::Core() != nullptr)
    {
        return false;
    }
    return Gantry::Install(std::make_unique<CoreAccess>(std::move(services)));
}

int Gantry::CoreAccess::GetInt(std::string_view bucketKey, int defaultValue, std::string_view subKey) const
{
    // The store takes the sub-key before the default, the reverse of this method's order.
    return m_saveDataManager ? m_saveDataManager->GetInt(bucketKey, subKey, defaultValue) : defaultValue;
}

void Gantry::CoreAccess::SetInt(std::string_view bucketKey, int value, std::string_view subKey)
{
    if (m_saveDataManager)
    {
        m_saveDataManager->SetInt(bucketKey, subKey, value);
    }
}

int Gantry::CoreAccess::IncrementAndSetInt(std::string_view bucketKey, int defaultValue,
                                           std::string_view subKey, int increment)
{
    // The default and the increment are both int and stand side by side in the store's call, so
    // swapping them would still compile.
    return m_saveDataManager
               ? m_saveDataManager->IncrementAndSetInt(bucketKey, subKey, defaultValue, increment)
               : defaultValue;
}

float Gantry::CoreAccess::GetFloat(std::string_view bucketKey, float defaultValue,
                                   std::string_view subKey) const
{
    return m_saveDataManager ? m_saveDataManager->GetFloat(bucketKey, subKey, defaultValue) : defaultValue;
}

void Gantry::CoreAccess::SetFloat(std::string_view bucketKey, float value, std::string_view subKey)
{
    if (m_saveDataManager)
    {
        m_saveDataManager->SetFloat(bucketKey, subKey, value);
    }
}

bool Gantry::CoreAccess::GetBool(std::string_view bucketKey, bool defaultValue, std::string_view subKey) const
{
    return m_saveDataManager ? m_saveDataManager->GetBool(bucketKey, subKey, defaultValue) : defaultValue;
}

void Gantry::CoreAccess::SetBool(std::string_view bucketKey, bool value, std::string_view subKey)
{
    if (m_saveDataManager)
    {
        m_saveDataManager->SetBool(bucketKey, subKey, value);
    }
}

std::int64_t Gantry::CoreAccess::GetLong(std::string_view bucketKey, std::int64_t defaultValue,
                                         std::string_view subKey) const
{
    return m_saveDataManager ? m_saveDataManager->GetLong(bucketKey, subKey, defaultValue) : defaultValue;
}

void Gantry::CoreAccess::SetLong(std::string_view bucketKey, std::int64_t value, std::string_view subKey)
{
    if (m_saveDataManager)
    {
        m_saveDataManager->SetLong(bucketKey, subKey, value);
    }
}

std::string Gantry::CoreAccess::GetString(std::string_view bucketKey, std::string_view defaultValue,
                                          std::string_view subKey) const
{
    // All three arguments are text, so a swapped sub-key and default would compile and read a
    // different key. The fallback is copied because defaultValue only views the caller's
    // characters.
    return m_saveDataManager ? m_saveDataManager->GetString(bucketKey, subKey, defaultValue)
                             : std::string(defaultValue);
}

void Gantry::CoreAccess::SetString(std::string_view bucketKey, std::string_view value,
                                   std::string_view subKey)
{
    if (m_saveDataManager)
    {
        m_saveDataManager->SetString(bucketKey, subKey, value);
    }
}

void Gantry::CoreAccess::DeleteKey(std::string_view bucketKey, std::string_view subKey)
{
    if (m_saveDataManager)
    {
        m_saveDataManager->DeleteKey(bucketKey, subKey);
    }
}

void Gantry::CoreAccess::SaveBucketData()
{
    if (m_saveDataManager)
    {
        m_saveDataManager->Save();
    }
}

void Gantry::CoreAccess::TryShowIDFAUsingTimeBomb(const std::function<void()>& callback)
{
    if (m_idfaManager)
    {
        m_idfaManager->TryShowIDFAUsingTimeBomb(callback);
    }
    else if (callback)
    {
        // Runs before this method returns, so a caller waiting for the prompt still goes on. The
        // check above matters because calling an empty std::function throws.
        callback();
    }
}

engine::Canvas* Gantry::CoreAccess::GetCanvas() const
{
    return m_coreUI ? m_coreUI->GetCanvas() : nullptr;
}

void Gantry::CoreAccess::ShowPopUpInfo(const std::function<void()>& closedCallback,
                                       const std::string& overrideBodyText)
{
    // Without a core UI nothing is shown and closedCallback does not run.
    if (m_coreUI)
    {
        m_coreUI->ShowPopUpInfo(closedCallback, overrideBodyText);
    }
}

bool Gantry::CoreAccess::IsInAirplaneMode() const
{
    return m_networkSettingsManager && m_networkSettingsManager->IsInAirplaneMode();
}

void Gantry::CoreAccess::RecordNewPlay()
{
    if (m_useStatsManager)
    {
        m_useStatsManager->RecordNewPlay();
    }
}
