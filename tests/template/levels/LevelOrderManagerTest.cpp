/*
 * Checks which scenes a level order lists for a level and stage, and how levels past the end of
 * the list wrap back onto it. LevelDataLocal holds a simple list of one-scene levels and a multi
 * list whose levels have several scenes; a LevelOrderManager on the same object answers from the
 * list its order type uses. LoopedLevel supplies the wrapping as plain arithmetic and is tested by
 * itself. The order must be set after the lists, because setting it caps the loop buffer to the
 * length of the list in use.
 */
#include "template/levels/LevelOrderManager.h"
#include "engine/content/ScriptableObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "template/levels/LevelDataLocal.h"
#include "template/levels/LoopedLevel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using VQGameplay::LevelDataLocal;
using VQGameplay::LevelOrderManager;
using VQGameplay::MultiSceneListData;
using VQGameplay::SimpleSceneListData;
using OrderType = VQGameplay::LevelOrderManager::OrderType;
using Names = std::vector<std::string>;

namespace {

// Adds nothing to its base; it exists to be a type that differs from the lists when custom data is
// asked for by type.
class LevelTheme : public engine::ScriptableObject
{
};

// An empty name stands for a scene that is not set, and GetScenes leaves such a scene out of its
// result.
VQGameplay::SceneReference Scene(const std::string& name)
{
    return VQGameplay::SceneReference{name};
}

// The levels are named Level0, Level1 and so on, so an expected name shows directly which index
// was chosen. Their custom data is null until a test sets it.
std::shared_ptr<SimpleSceneListData> SimpleList(int count, const std::string& start, const std::string& final)
{
    auto list = std::make_shared<SimpleSceneListData>();
    list->startScene = Scene(start);
    list->finalScene = Scene(final);
    for (int i = 0; i < count; ++i)
    {
        list->levels.push_back({Scene("Level" + std::to_string(i)), nullptr});
    }
    return list;
}

std::shared_ptr<MultiSceneListData> MultiList(const std::vector<Names>& levels, const std::string& start,
                                              const std::string& inbetween, const std::string& final)
{
    auto list = std::make_shared<MultiSceneListData>();
    list->startScene = Scene(start);
    list->inbetweenScene = Scene(inbetween);
    list->finalScene = Scene(final);
    for (size_t i = 0; i < levels.size(); ++i)
    {
        MultiSceneListData::SceneData data;
        // The client id differs from the scene names, so a test can tell which of the two an
        // answer came from.
        data.clientId = "client" + std::to_string(i);
        for (const std::string& name : levels[i])
        {
            data.scenes.push_back(Scene(name));
        }
        list->levels.push_back(data);
    }
    return list;
}

// The level order on one object, as the main scene carries it.
class LevelOrderTest : public ::testing::Test
{
protected:
    // Either list may be null. The lists are set before the manager is added, because its Init
    // already applies an order to the data source. The returned manager belongs to its object in
    // the fixture's world and is valid as long as that world.
    LevelOrderManager& Make(OrderType order, int buffer, std::shared_ptr<SimpleSceneListData> simple,
                            std::shared_ptr<MultiSceneListData> multi)
    {
        engine::GameObject* go = engine::GameObject::Create("LevelOrder");
        LevelDataLocal* data = go->AddComponent<LevelDataLocal>();
        data->SetLoopedLevelBuffer(buffer);
        data->SetSimpleList(std::move(simple));
        data->SetMultiList(std::move(multi));
        LevelOrderManager* manager = go->AddComponent<LevelOrderManager>();
        // Init gave the data source the default order (capping the buffer to that order's list);
        // author the buffer and order as the scene would.
        data->SetLoopedLevelBuffer(buffer);
        // Has to follow the buffer, which it caps: a buffer of 50 over 4 simple levels becomes 4.
        manager->SetOrder(order);
        return *manager;
    }

    engine::World world;
};

} // namespace

// One mapping: a level, the list length and the buffer give an index into the list, or -1 when
// there is none.
struct LoopCase
{
    int level;
    int count;
    int buffer;
    int expected;
};

class LoopedLevelTest : public ::testing::TestWithParam<LoopCase>
{
};

// Within the list a level maps to itself. Past it, the last buffer entries repeat: count - buffer
// + (level - count) % buffer, so level 14 of 10 with buffer 3 gives 7 + 4 % 3 = 8. A buffer of 0
// or less acts as the full count, so level 23 gives 13 % 10 = 3.
TEST_P(LoopedLevelTest, MapsLevelsPastTheListOntoItsLastEntries)
{
    const LoopCase c = GetParam();
    EXPECT_EQ(VQGameplay::LoopedLevel(c.level, c.count, c.buffer), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoopedLevelTest,
                         ::testing::Values(
                             // 10 levels, buffer 3: 10..14 -> 7, 8, 9, 7, 8.
                             LoopCase{9, 10, 3, 9}, LoopCase{10, 10, 3, 7}, LoopCase{11, 10, 3, 8},
                             LoopCase{12, 10, 3, 9}, LoopCase{13, 10, 3, 7}, LoopCase{14, 10, 3, 8},
                             // Buffer 0 (or below) repeats the whole list.
                             LoopCase{10, 10, 0, 0}, LoopCase{14, 10, 0, 4}, LoopCase{23, 10, -1, 3},
                             LoopCase{1000003, 10, 1, 9},
                             // No entry to map onto.
                             LoopCase{0, 0, 0, -1}, LoopCase{-1, 10, 0, -1}));

TEST_F(LevelOrderTest, OneSceneLevelsWithStartAndFinalScenes)
{
    LevelOrderManager& order = Make(OrderType::LEVELS, 3, SimpleList(10, "Start", "Final"), nullptr);
    // A one-scene level has no stages to choose from, so stage 5 changes nothing.
    EXPECT_EQ(order.GetScenes(0, 5), (Names{"Start", "Level0", "Final"}));
    // Level 13 wraps to 7 + 3 % 3 = 7, while the start and final scenes stay the same for every
    // level.
    EXPECT_EQ(order.GetScenes(13, 0), (Names{"Start", "Level7", "Final"}));
    EXPECT_EQ(order.GetStageCount(13), 1);
    EXPECT_EQ(order.GetlevelCount(), 10);
    // For this order the id is the scene name of the wrapped level: 11 gives 7 + 1 = 8.
    EXPECT_EQ(order.GetUniqueId(11, 0), "Level8");
}

TEST_F(LevelOrderTest, ABufferLargerThanTheListIsCappedWhenTheOrderIsSet)
{
    LevelOrderManager& order = Make(OrderType::LEVELS, 50, SimpleList(4, "", ""), nullptr);
    EXPECT_EQ(order.LoopedLevelBuffer(), 4);
    // With the buffer capped to 4 the whole list repeats, so level 5 becomes 0 + 1 % 4 = 1.
    EXPECT_EQ(order.GetScenes(5, 0), (Names{"Level1"}));
    // Setting another order caps at that list's length, never raises the buffer again.
    order.SetOrder(OrderType::LEVELS_WITH_STAGES);
    // The order with stages uses the multi list, which is null here and counts as length 0.
    EXPECT_EQ(order.LoopedLevelBuffer(), 0);
}

// One row of the scene table. Start, in-between and final are scene names, and an empty one means
// that the list has no such scene.
struct ScenesCase
{
    const char* name;
    OrderType order;
    const char* start;
    const char* inbetween;
    const char* final;
    int level;
    int stage;
    Names expected;
};

class LevelScenesTest : public LevelOrderTest, public ::testing::WithParamInterface<ScenesCase>
{
};

// Both lists are filled with two levels each, so the order type alone decides which is read. The
// buffer of 0 repeats the whole list: level 2 becomes 0 and level 3 becomes 1.
TEST_P(LevelScenesTest, ListsTheScenesOfTheLevelAndStageInLoadOrder)
{
    const ScenesCase& c = GetParam();
    const std::vector<Names> levels = {{"A", "B", "C"}, {"D", "E"}};
    LevelOrderManager& order =
        Make(c.order, 0, SimpleList(2, c.start, c.final), MultiList(levels, c.start, c.inbetween, c.final));
    EXPECT_EQ(order.GetScenes(c.level, c.stage), c.expected);
}

// With stages, the stage picks one scene and the in-between scene is not used. With chunks, the
// stage is ignored: all scenes of the level are listed, with the in-between scene between
// neighbours but not after the last. A stage past the level's end still lists the start scene, as
// {"S"} shows. The last two orders list nothing at all, not even start and final.
INSTANTIATE_TEST_SUITE_P(
    Orders, LevelScenesTest,
    ::testing::Values(
        ScenesCase{"Levels", OrderType::LEVELS, "S", "I", "F", 1, 0, {"S", "Level1", "F"}},
        ScenesCase{"LevelsWithoutStartAndFinal", OrderType::LEVELS, "", "", "", 2, 0, {"Level0"}},
        ScenesCase{"Stages", OrderType::LEVELS_WITH_STAGES, "S", "I", "F", 0, 1, {"S", "B", "F"}},
        ScenesCase{"StagesLooped", OrderType::LEVELS_WITH_STAGES, "S", "I", "F", 3, 1, {"S", "E", "F"}},
        ScenesCase{"StagesWithoutStartAndFinal", OrderType::LEVELS_WITH_STAGES, "", "", "", 0, 2, {"C"}},
        ScenesCase{"StagePastTheLevel", OrderType::LEVELS_WITH_STAGES, "S", "", "", 1, 2, {"S"}},
        ScenesCase{"Chunks",
                   OrderType::LEVELS_WITH_CHUNKS,
                   "S",
                   "I",
                   "F",
                   0,
                   2,
                   {"S", "A", "I", "B", "I", "C", "F"}},
        ScenesCase{"ChunksWithoutInBetween",
                   OrderType::LEVELS_WITH_CHUNKS,
                   "S",
                   "",
                   "F",
                   1,
                   0,
                   {"S", "D", "E", "F"}},
        ScenesCase{"ChunksOnlyInBetween", OrderType::LEVELS_WITH_CHUNKS, "", "I", "", 1, 0, {"D", "I", "E"}},
        ScenesCase{"StagesWithChunks", OrderType::LEVELS_WITH_STAGE_WITH_CHUNKS, "S", "I", "F", 0, 0, {}},
        ScenesCase{"Override", OrderType::OVERRIDE, "S", "I", "F", 0, 0, {}}),
    [](const ::testing::TestParamInfo<ScenesCase>& info) { return std::string(info.param.name); });

TEST_F(LevelOrderTest, MultiSceneLevelsCountTheirScenesAsStages)
{
    LevelOrderManager& order =
        Make(OrderType::LEVELS_WITH_CHUNKS, 1, nullptr, MultiList({{"A", "B", "C"}, {"D", "E"}}, "", "", ""));
    EXPECT_EQ(order.GetStageCount(0), 3);
    EXPECT_EQ(order.GetStageCount(1), 2);
    EXPECT_EQ(order.GetStageCount(2), 2); // loops onto level 1
    EXPECT_EQ(order.GetlevelCount(), 2);
    // With chunks the id is the name of the scene at that stage index, although the chunks load
    // together.
    EXPECT_EQ(order.GetUniqueId(0, 2), "C");
    order.SetOrder(OrderType::LEVELS_WITH_STAGES);
    // The list is unchanged, so the empty id comes from the order type alone.
    EXPECT_EQ(order.GetUniqueId(0, 2), "");
}

// The key is the two numbers as given, with no shift to a count from one: level 3, stage 0 is
// l3s0.
TEST(LevelOrderManager, TheScenarioKeyNamesLevelAndStage)
{
    EXPECT_EQ(LevelOrderManager::GetSenarioKey(12, 2), "l12s2");
    EXPECT_EQ(LevelOrderManager::GetSenarioKey(3, 0), "l3s0");
}

TEST_F(LevelOrderTest, CustomDataIsReturnedOnlyAsItsOwnType)
{
    auto list = SimpleList(2, "", "");
    // Set on level 1 only, so level 0 shows the answer for a level without custom data.
    list->levels[1].m_customData = std::make_shared<LevelTheme>();
    LevelOrderManager& order = Make(OrderType::LEVELS, 0, list, nullptr);
    EXPECT_NE(order.GetLevelCustomData<LevelTheme>(1), nullptr);
    EXPECT_NE(order.GetLevelCustomData<LevelTheme>(3), nullptr); // level 3 loops onto 1
    EXPECT_EQ(order.GetLevelCustomData<LevelTheme>(0), nullptr);
    // Data of another type comes back as null, so a caller has to check the pointer even when the
    // level does carry data.
    EXPECT_EQ(order.GetLevelCustomData<SimpleSceneListData>(1), nullptr);
}

TEST_F(LevelOrderTest, TheLocalSourceHasNoServerRecords)
{
    LevelOrderManager& order = Make(OrderType::LEVELS, 0, SimpleList(3, "", ""), nullptr);
    EXPECT_FALSE(order.GetServerLevelData(0, 0).has_value());
    EXPECT_TRUE(order.GetAllLevels().empty());
    // A filter that rejects every id does not reduce the local list, as the next check shows.
    order.SetLevelDataFilter([](const std::string&) { return false; });
    EXPECT_EQ(order.GetScenes(0, 0), (Names{"Level0"}));
}

// With neither list set, the queries answer with empty or zero results, so callers need no null
// check of their own before asking.
TEST_F(LevelOrderTest, MissingListsYieldNoScenes)
{
    LevelOrderManager& order = Make(OrderType::LEVELS_WITH_STAGES, 0, nullptr, nullptr);
    EXPECT_TRUE(order.GetScenes(0, 0).empty());
    EXPECT_EQ(order.GetStageCount(0), 0);
    EXPECT_EQ(order.GetlevelCount(), 0);
}
