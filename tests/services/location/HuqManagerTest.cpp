/*
 * Checks that starting Huq fails both without and with an API key here, that each failure logs its
 * own reason, and that the key's text stays out of the log.
 */
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "services/location/HuqManager.h"

#include <gtest/gtest.h>

using VQCore::Native::Huq::HuqManager;

TEST(HuqManager, TheKeyIsASettingThatIsNeverLoggedAndThisPlatformRecordsNothing)
{
    engine::Settings::Reset();
    {
        engine::LogCapture log;
        EXPECT_FALSE(HuqManager().InitializeHuqSystem());
        EXPECT_TRUE(log.Contains("no API key is set (huq_api_key)"));
    }
    const std::string key = "7c2d1e90-4b3a-4f8e-9d21-6a0b5c3e8f14";
    engine::Settings::Set(HuqManager::HUQ_API_KEY_SETTING, key);
    // Opened after Set, so the search for the key covers the start attempt alone.
    engine::LogCapture log;
    EXPECT_FALSE(HuqManager().InitializeHuqSystem());
    EXPECT_TRUE(log.Contains("not available on this platform"));
    EXPECT_FALSE(log.Contains(key));
    engine::Settings::Reset();
}
