/*
 * Checks how Settings reads a JSON file of text values from a directory and lets environment
 * variables take precedence. Each test writes the file it needs, loads it and queries single keys.
 * The loaded values and the environment belong to the whole process, so both are reset after each
 * test.
 */
#include "support/TempDir.h"

#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

class SettingsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        engine::Settings::Reset();
        ::unsetenv("GRONDAL_TEST_HOST");
    }

    void Write(const std::string& text)
    {
        // Opening the stream truncates an existing file, so a test can call this repeatedly and
        // each load sees only the latest text.
        std::ofstream file(dir.path() / engine::Settings::FILE_NAME, std::ios::binary);
        file << text;
    }

    TempDir dir;
};

} // namespace

TEST_F(SettingsTest, ValuesComeFromTheFileAndTheEnvironmentOverridesThem)
{
    // The key test_host maps to the variable GRONDAL_TEST_HOST. It is set only after the load, so
    // Get has to consult the environment itself and not a copy taken while loading.
    Write(R"({"test_host": "file.example.com", "app_id": "1234"})");
    ASSERT_TRUE(engine::Settings::Load(dir.path().string()));
    EXPECT_EQ(engine::Settings::Get("test_host"), "file.example.com");
    EXPECT_EQ(engine::Settings::Get("app_id"), "1234");
    EXPECT_EQ(engine::Settings::Get("missing"), "");

    EXPECT_EQ(engine::Settings::EnvironmentName("test_host"), "GRONDAL_TEST_HOST");
    ::setenv("GRONDAL_TEST_HOST", "env.example.com", 1);
    EXPECT_EQ(engine::Settings::Get("test_host"), "env.example.com");
}

TEST_F(SettingsTest, AMissingFileIsNoErrorAndLeavesEverythingEmpty)
{
    std::string error;
    EXPECT_TRUE(engine::Settings::Load(dir.path().string(), &error));
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(engine::Settings::Get("test_host"), "");
}

TEST_F(SettingsTest, ABrokenFileIsAnErrorThatNamesTheKeyButNeverAValue)
{
    struct Case
    {
        const char* text;
        const char* errorContains;
    };
    // The planted values secret-value and 12345678 must not turn up in a message, since errors may
    // end in a log. The last case puts a valid entry before the bad one to show that a failed load
    // keeps nothing of it.
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {"[\"secret-value\"]", "not a JSON object"},
        {R"({"api_key": 12345678})", "\"api_key\" is not text"},
        {R"({"ok": "fine", "api_key": {"secret-value": 1}})", "\"api_key\" is not text"},
    };
    for (const Case& c : cases)
    {
        Write(c.text);
        std::string error;
        EXPECT_FALSE(engine::Settings::Load(dir.path().string(), &error)) << c.text;
        EXPECT_NE(error.find(c.errorContains), std::string::npos) << error;
        EXPECT_EQ(error.find("secret-value"), std::string::npos) << error;
        EXPECT_EQ(error.find("12345678"), std::string::npos) << error;
        EXPECT_EQ(engine::Settings::Get("ok"), "") << c.text; // nothing half-read
    }
    // One byte over the limit, the smallest size that must be refused.
    Write(std::string(engine::Settings::MAX_FILE_BYTES + 1, ' '));
    std::string error;
    EXPECT_FALSE(engine::Settings::Load(dir.path().string(), &error));
    EXPECT_NE(error.find("larger than"), std::string::npos);
}
