/*
 * Checks how ConfigParams finds, loads and caches its asset, and which defaults its record types
 * start with. The fixture builds a temporary content folder and hands it to a world. The tests
 * write JSON assets there and read them back through ConfigParams::Instance(). That instance is
 * shared by the whole process, so it is cleared before and after each fixture test.
 */
#include "game/ConfigParams.h"

#include "engine/content/ContentDatabase.h"
#include "engine/core/World.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A content folder of its own per test, removed afterwards.
class ConfigParamsTest : public ::testing::Test
{
protected:
    // The shared instance is cleared so that the first Instance() call has to load from this
    // test's folder.
    void SetUp() override
    {
        m_root = m_temp.path();
        std::filesystem::create_directories(m_root / "resources");
        ConfigParams::SetInstance(nullptr);
        m_world.SetContent(std::make_unique<engine::ContentDatabase>(m_root));
    }
    void TearDown() override
    {
        ConfigParams::SetInstance(nullptr);
        std::filesystem::remove_all(m_root);
    }
    // Writes a minimal asset with one field set. The path is relative to resources and has no
    // extension: Configs/ConfigParams becomes resources/Configs/ConfigParams.json, with the folder
    // created first. The stream is a temporary, so the file is closed before the method returns.
    void WriteAsset(const std::string& path, float slowTimeScale)
    {
        std::filesystem::create_directories((m_root / "resources" / path).parent_path());
        std::ofstream(m_root / "resources" / (path + ".json"))
            << R"({"asset": "ConfigParams", "fields": {"SlowMoData": {"SlowTimeScale": )" << slowTimeScale
            << "}}}";
    }

    TempDir m_temp{"grondal-content"};
    std::filesystem::path m_root;
    engine::World m_world;
};

TEST_F(ConfigParamsTest, FoundUnderTheTypeName)
{
    WriteAsset("ConfigParams", 0.25f);
    auto config = ConfigParams::Instance();
    ASSERT_TRUE(config);
    EXPECT_FLOAT_EQ(config->SlowMoData.SlowTimeScale, 0.25f);
}

TEST_F(ConfigParamsTest, FallsBackToTheConfigsFolderAndCaches)
{
    WriteAsset("Configs/ConfigParams", 0.3f);
    auto first = ConfigParams::Instance();
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->SlowMoData.SlowTimeScale, 0.3f);

    // Later reads return the same instance without loading again.
    std::filesystem::remove_all(m_root / "resources");
    // Compares pointers, not values: with the files gone, only the cached object can be returned.
    EXPECT_EQ(ConfigParams::Instance(), first);
}

TEST_F(ConfigParamsTest, AMissingAssetReturnsNoneAndIsTriedAgain)
{
    // The miss must not be remembered, or the asset written next would not be found.
    EXPECT_FALSE(ConfigParams::Instance());
    WriteAsset("ConfigParams", 0.2f);
    EXPECT_TRUE(ConfigParams::Instance());
}

// Needs no world or content, as the records are built directly and not read from an asset.
TEST(ConfigParamsDefaults, RecordConstructorsGiveTheDocumentedDefaults)
{
    const CameraData camera;
    EXPECT_EQ(camera.ShakeDuration, 0.2f);
    EXPECT_EQ(camera.LerpDuration, 0.2f);
    EXPECT_EQ(camera.IdleAmplitudeGain, 0.0f);
    EXPECT_EQ(camera.WalkFrequencyGain, 0.0f);

    const InputData input;
    EXPECT_EQ(input.FollowDelay, 0.2f);
    EXPECT_EQ(input.RotateDuaration, 0.0f);
    EXPECT_EQ(input.InputOffset.x, 0.0f);
    EXPECT_EQ(input.Ease, engine::Ease::UNSET);
    EXPECT_EQ(input.FollowEase, engine::Ease::UNSET);

    // Rotations start with all four components zero, not as the identity.
    const GiantData giant;
    for (const engine::Quaternion& q :
         {giant.DefaultRotation, giant.BarrelGrabRotation, giant.CrateGrabRotation, giant.BlockerRotation})
    {
        EXPECT_EQ(q.x, 0.0f);
        EXPECT_EQ(q.y, 0.0f);
        EXPECT_EQ(q.z, 0.0f);
        EXPECT_EQ(q.w, 0.0f);
    }
    EXPECT_EQ(giant.MoveHandDuration, 0.0f);

    const SlowMoData slowMo;
    EXPECT_EQ(slowMo.SmoothStep, 0.0f);
    EXPECT_EQ(slowMo.SlowTimeScale, 0.0f);
    EXPECT_EQ(GeneralData().RPGFireDelay, 0.0f);
    EXPECT_EQ(ThrowableObjectData().ThrowForce, 0.0f);
    EXPECT_EQ(EnemyData().HelpTextScale.x, 0.0f);
    EXPECT_EQ(RocketData().Speed, 0.0f);
    EXPECT_EQ(EnvironmentData().UpwardModifier, 0.0f);
}

} // namespace
