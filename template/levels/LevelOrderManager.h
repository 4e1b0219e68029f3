#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Ref.h"
#include "services/MonoSingleton.h"
#include "template/levels/Level.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ScriptableObject;
} // namespace engine

namespace VQGameplay {

class ILevelData;

// Filters levels or stages of a server-fed level source by client id.
using FilterByClientId = std::function<bool(const std::string&)>;

// Turns a level and stage number (both from 0) into the scenes to load, a stage count, a level
// count and a scenario key. Its level data source (LevelDataLocal) sits on the same object. Level
// numbers past the authored list loop over its last levels (see LoopedLevel).
class LevelOrderManager : public MonoSingleton<LevelOrderManager>
{
public:
    enum class OrderType : std::int32_t
    {
        LEVELS = 0,                        // one scene per level, one stage each
        LEVELS_WITH_STAGES = 1,            // one stage scene at a time
        LEVELS_WITH_CHUNKS = 2,            // every chunk together, joined by the in-between scene
        LEVELS_WITH_STAGE_WITH_CHUNKS = 3, // declared; yields no scenes
        OVERRIDE = 4,                      // declared; yields no scenes
    };

    OrderType Order() const { return m_order; }
    // Changes the order and passes it to the data source.
    void SetOrder(OrderType order);

    // Scene names in load order; empty names are left out.
    std::vector<std::string> GetScenes(int level, int stage) const;
    // "l{level}s{stage}": the key the scene handler loads the scenario under.
    static std::string GetSenarioKey(int level, int stage);
    int GetStageCount(int level) const;
    // Authored levels (not looped).
    int GetlevelCount() const;
    int LoopedLevelBuffer() const;
    // The looped level's scene (LEVELS) or the stage's chunk (LEVELS_WITH_CHUNKS); empty otherwise.
    std::string GetUniqueId(int level, int stage) const;
    std::shared_ptr<engine::ScriptableObject> GetLevelCustomDataAsset(int level) const;
    // The level's custom data if it is a T, else null.
    template <class T> std::shared_ptr<T> GetLevelCustomData(int level) const
    {
        return std::dynamic_pointer_cast<T>(GetLevelCustomDataAsset(level));
    }
    // Server records; the local source has none.
    std::optional<GameRequests::Level> GetServerLevelData(int level, int stage) const;
    std::vector<GameRequests::Level> GetAllLevels() const;

    void SetLevelDataFilter(FilterByClientId filter);
    void SetStageDataFilter(FilterByClientId filter);

    // The data source; null before Init or when the object carries none.
    ILevelData* GetLevelData() const;

    static void Reflect(engine::TypeBuilder<LevelOrderManager>& type);

protected:
    // Takes the LevelDataLocal of its own object and gives it the order.
    void Init() override;

private:
    OrderType m_order = OrderType::LEVELS;
    ILevelData* m_levelData = nullptr;
    engine::Ref<engine::Component> m_levelDataComponent;
    FilterByClientId m_levelDataFilter;
    FilterByClientId m_stageDataFilter;
};

} // namespace VQGameplay

template <> struct engine::EnumNames<VQGameplay::LevelOrderManager::OrderType>
{
    static bool TryParse(std::string_view name, VQGameplay::LevelOrderManager::OrderType& value);
};
