#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "template/levels/ILevelData.h"
#include "template/levels/MultiSceneListData.h"
#include "template/levels/SimpleSceneListData.h"

#include <memory>

namespace VQGameplay {

// The level data of the authored lists: the simple list for LEVELS, the multi-scene list for every
// other order. Sits on the object of the LevelOrderManager, which gives it the order. Server
// filters are ignored and LevelsUpdatedEvent is never raised.
//
// A missing list, an empty level list or a stage past the level's scenes yield no scenes (and a
// count of 0) rather than failing.
class LevelDataLocal : public engine::Behaviour, public ILevelData
{
public:
    static constexpr int MAX_LOOPED_LEVEL_BUFFER = 99999;

    std::vector<std::string> GetScenesInternal(int level, int stage) const override;
    int LoopedLevelBuffer() const override { return m_loopedLevelBuffer; }
    int GetLevelSizeInternal(int level) const override;
    std::string GetUniqueIdInternal(int level, int stage) const override;
    // Stores the order and caps the buffer at the level count of the list it uses (never raises it).
    void SetOrder(LevelOrderManager::OrderType order) override;
    std::optional<GameRequests::Level> GetSeverLevelData(int level, int stage) const override;
    int GetLevelCount() const override;
    void ApplyDataFilter(FilterByClientId filter) override {}
    void ApplyStageFilter(FilterByClientId filter) override {}
    engine::Delegate<>& LevelsUpdatedEvent() override { return m_levelsUpdatedEvent; }
    std::shared_ptr<engine::ScriptableObject> GetLevelCustomDataAsset(int level) const override;

    // Normally set in the scene.
    void SetSimpleList(std::shared_ptr<SimpleSceneListData> list) { m_simpleList = std::move(list); }
    void SetMultiList(std::shared_ptr<MultiSceneListData> list) { m_multiList = std::move(list); }
    // Kept between 0 and MAX_LOOPED_LEVEL_BUFFER.
    void SetLoopedLevelBuffer(int buffer);

    static void Reflect(engine::TypeBuilder<LevelDataLocal>& type);

private:
    bool UsesSimpleList() const { return m_order == LevelOrderManager::OrderType::LEVELS; }
    const MultiSceneListData::SceneData* MultiLevel(int level) const;

    engine::Delegate<> m_levelsUpdatedEvent;
    int m_loopedLevelBuffer = 0;
    std::shared_ptr<SimpleSceneListData> m_simpleList;
    std::shared_ptr<MultiSceneListData> m_multiList;
    LevelOrderManager::OrderType m_order = LevelOrderManager::OrderType::LEVELS;
};

} // namespace VQGameplay
