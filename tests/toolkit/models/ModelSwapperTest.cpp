/*
 * Checks how ModelSwapper replaces the model shown under a unit, and then some palette and painter
 * settings. UpdateModel copies a template under the swapper, drops the previous copy and raises
 * modelUpdated, which the fixture counts in updates. Its return value says whether a new model was
 * put up. The later tests cover palette choice by level, removal of duplicate asset names and
 * default field values.
 */
#include "toolkit/models/ModelSwapper.h"
#include "toolkit/models/SimplePaletteManager.h"
#include "toolkit/models/TemplatePainter.h"
#include "toolkit/models/TemplatePaletteConfig.h"

#include "engine/content/ScriptableObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using engine::GameObject;
using VQGameplay::ModelSwapper;
using VQGameplay::SimplePaletteAsset;
using VQGameplay::SimplePaletteManager;

namespace {

class ModelSwapperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        soldier = GameObject::Create("Soldier");
        tank = GameObject::Create("Tank");
        swapper = GameObject::Create("Unit")->AddComponent<ModelSwapper>();
        // Counting the events lets a test tell a real swap from a call that changed nothing.
        swapper->modelUpdated.Add(this, [this](ModelSwapper*) { ++updates; });
    }

    engine::World world;
    GameObject* soldier = nullptr;
    GameObject* tank = nullptr;
    ModelSwapper* swapper = nullptr;
    int updates = 0;
};

} // namespace

TEST_F(ModelSwapperTest, ShowsACopyOfTheTemplateAtTheOrigin)
{
    // The template is moved away so that a copy which kept its position would show up.
    soldier->transform()->SetPosition({5, 5, 5});
    EXPECT_EQ(nullptr, swapper->ModelInstance());
    EXPECT_TRUE(swapper->UpdateModel(soldier, false));
    ASSERT_NE(nullptr, swapper->ModelInstance());
    EXPECT_EQ("Soldier(Clone)", swapper->ModelInstance()->name());
    EXPECT_EQ(engine::Vector3::zero(), swapper->ModelInstance()->transform()->localPosition());
    EXPECT_EQ(1, updates);
    EXPECT_TRUE(swapper->UpdateModel(tank, false));
    EXPECT_EQ("Tank(Clone)", swapper->ModelInstance()->name());
    // No world step runs in between, so the old copy has left the hierarchy by the time
    // UpdateModel returns.
    EXPECT_EQ(1, swapper->transform()->childCount());
    EXPECT_EQ(2, updates);
}

TEST_F(ModelSwapperTest, TheSameTemplateNeedsForce)
{
    swapper->UpdateModel(soldier, false);
    // A Ref reads as null once its object is destroyed, which a raw pointer would not show.
    const engine::Ref<GameObject> first = swapper->ModelInstance();
    // The template is already shown: the call returns false, keeps the same instance and raises no
    // event.
    EXPECT_FALSE(swapper->UpdateModel(soldier, false));
    EXPECT_EQ(first.Get(), swapper->ModelInstance());
    EXPECT_EQ(1, updates);
    EXPECT_TRUE(swapper->RefreshModel());
    // The old model is gone (its memory may hold the new one).
    EXPECT_EQ(nullptr, first.Get());
    EXPECT_NE(nullptr, swapper->ModelInstance());
    EXPECT_EQ(2, updates);
}

TEST_F(ModelSwapperTest, ANullTemplateRemovesTheModelWithoutTheEvent)
{
    swapper->UpdateModel(soldier, false);
    // The return value is false although the model goes, because nothing new is shown.
    EXPECT_FALSE(swapper->UpdateModel(nullptr, false));
    EXPECT_EQ(nullptr, swapper->ModelInstance());
    EXPECT_EQ(1, updates);
}

TEST_F(ModelSwapperTest, TheShootingModelIsTheThirdChild)
{
    // Plain children are enough here, as the lookup goes by position among the children. With two
    // there is no third, and the result is null.
    GameObject::Create("A", swapper->transform());
    GameObject::Create("B", swapper->transform());
    EXPECT_EQ(nullptr, swapper->ShootingModelInstance());
    GameObject* third = GameObject::Create("C", swapper->transform());
    EXPECT_EQ(third, swapper->ShootingModelInstance());
}

TEST(SimplePaletteManager, CyclesThroughThePalettes)
{
    engine::World world;
    auto* manager = GameObject::Create("Palettes")->AddComponent<SimplePaletteManager>();
    // Before any palettes are set there is nothing to cycle through, and the answer is null.
    EXPECT_EQ(nullptr, manager->GetPaletteForLevel(3));
    std::vector<std::shared_ptr<SimplePaletteAsset>> palettes;
    for (int i = 0; i < 3; ++i)
        palettes.push_back(engine::ScriptableObject::CreateInstance<SimplePaletteAsset>());
    manager->SetPalettes(palettes);
    struct Case
    {
        int level, index;
    };
    // The level wraps round the three palettes: 7 gives 7 - 6 = 1. Negative levels wrap upwards,
    // so -7 gives -7 + 9 = 2, where the plain C++ remainder would be -1 and no valid index.
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{7, 1}, Case{-1, 2}, Case{-3, 0}, Case{-7, 2}})
        EXPECT_EQ(palettes[static_cast<size_t>(c.index)], manager->GetPaletteForLevel(c.level)) << c.level;
}

TEST(TemplatePaletteConfig, RemoveDuplicatedAssetsKeepsTheFirstOfEach)
{
    TemplatePaletteConfig config;
    EXPECT_FLOAT_EQ(0.5f, config.cellSizeFactor);
    EXPECT_TRUE(config.displayNames);
    // Each set is reduced on its own, and the names that stay keep their order: a, b, a, c, b
    // becomes a, b, c.
    config.assetSets.push_back({"Rocks", "Prefabs/Rocks", {"a", "b", "a", "c", "b"}});
    config.assetSets.push_back({"Trees", "Prefabs/Trees", {"t", "t"}});
    config.RemoveDuplicatedAssets();
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), config.assetSets[0].assets);
    EXPECT_EQ((std::vector<std::string>{"t"}), config.assetSets[1].assets);
}

TEST(TemplatePainter, HoldsItsDefaults)
{
    engine::World world;
    auto* painter = GameObject::Create("Painter")->AddComponent<TemplatePainter>();
    // Nothing has been assigned, so these are the values a newly added painter starts with.
    EXPECT_FLOAT_EQ(0.1f, painter->spawnTime);
    EXPECT_EQ(10, painter->maxSpawnAttempts);
    EXPECT_EQ(50, painter->maxIterations);
    EXPECT_TRUE(painter->editorOptions);
    EXPECT_EQ(engine::Color(1, 0, 0, 1), painter->handleColour);
}
