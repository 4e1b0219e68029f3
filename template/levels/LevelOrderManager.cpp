/*
 * Forwards level and stage queries to the data source found on the same object, and answers with
 * empty, zero or null results when there is none. Init finds the source and hands it the current
 * order, and SetOrder keeps the two in step afterwards. Later calls reach the source through
 * GetLevelData, which decides whether it can still be used.
 */
#include "template/levels/LevelOrderManager.h"

#include "engine/content/TypeRegistry.h"
#include "template/levels/LevelDataLocal.h"

namespace VQGameplay {

void LevelOrderManager::Init()
{
    // The lookup asks for LevelDataLocal itself, so another ILevelData implementation on the
    // object would not be picked up.
    if (auto* local = GetComponent<LevelDataLocal>())
    {
        // Both members refer to the same component: the interface pointer serves the calls, the
        // reference tells whether the component is there. They must be set together.
        m_levelData = local;
        m_levelDataComponent = local;
        m_levelData->SetOrder(m_order);
    }
}

ILevelData* LevelOrderManager::GetLevelData() const
{
    // The raw pointer cannot tell whether its component still exists, so the reference is tested
    // before the pointer is handed out.
    return m_levelDataComponent ? m_levelData : nullptr;
}

void LevelOrderManager::SetOrder(OrderType order)
{
    // Kept even when there is no source yet; Init passes the stored order on once it finds one.
    m_order = order;
    if (ILevelData* data = GetLevelData())
    {
        data->SetOrder(order);
    }
}

std::vector<std::string> LevelOrderManager::GetScenes(int level, int stage) const
{
    ILevelData* data = GetLevelData();
    return data != nullptr ? data->GetScenesInternal(level, stage) : std::vector<std::string>{};
}

std::string LevelOrderManager::GetSenarioKey(int level, int stage)
{
    // Level 3, stage 0 gives "l3s0". The letter between the numbers keeps level 1, stage 12
    // ("l1s12") apart from level 11, stage 2 ("l11s2").
    return "l" + std::to_string(level) + "s" + std::to_string(stage);
}

int LevelOrderManager::GetStageCount(int level) const
{
    ILevelData* data = GetLevelData();
    return data != nullptr ? data->GetLevelSizeInternal(level) : 0;
}

int LevelOrderManager::GetlevelCount() const
{
    ILevelData* data = GetLevelData();
    return data != nullptr ? data->GetLevelCount() : 0;
}

int LevelOrderManager::LoopedLevelBuffer() const
{
    ILevelData* data = GetLevelData();
    return data != nullptr ? data->LoopedLevelBuffer() : 0;
}

std::string LevelOrderManager::GetUniqueId(int level, int stage) const
{
    ILevelData* data = GetLevelData();
    return data != nullptr ? data->GetUniqueIdInternal(level, stage) : std::string();
}

std::shared_ptr<engine::ScriptableObject> LevelOrderManager::GetLevelCustomDataAsset(int level) const
{
    ILevelData* data = GetLevelData();
    return data != nullptr ? data->GetLevelCustomDataAsset(level) : nullptr;
}

std::optional<GameRequests::Level> LevelOrderManager::GetServerLevelData(int level, int stage) const
{
    ILevelData* data = GetLevelData();
    return data != nullptr ? data->GetSeverLevelData(level, stage) : std::nullopt;
}

std::vector<GameRequests::Level> LevelOrderManager::GetAllLevels() const
{
    std::vector<GameRequests::Level> levels;
    const int count = GetlevelCount();
    for (int level = 0; level < count; ++level)
    {
        // Asks for stage 0 of each authored level and skips those without a record, so an index in
        // the result need not equal the level number.
        if (std::optional<GameRequests::Level> record = GetServerLevelData(level, 0))
        {
            levels.push_back(std::move(*record));
        }
    }
    return levels;
}

void LevelOrderManager::SetLevelDataFilter(FilterByClientId filter)
{
    // The parameter is moved from here, so the call below has to read the member.
    m_levelDataFilter = std::move(filter);
    if (ILevelData* data = GetLevelData())
    {
        data->ApplyDataFilter(m_levelDataFilter);
    }
}

void LevelOrderManager::SetStageDataFilter(FilterByClientId filter)
{
    // As with the level filter, the stored copy is the one passed on, and it is kept even without
    // a source.
    m_stageDataFilter = std::move(filter);
    if (ILevelData* data = GetLevelData())
    {
        data->ApplyStageFilter(m_stageDataFilter);
    }
}

void LevelOrderManager::Reflect(engine::TypeBuilder<LevelOrderManager>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_order", &LevelOrderManager::m_order);
}

} // namespace VQGameplay

bool engine::EnumNames<VQGameplay::LevelOrderManager::OrderType>::TryParse(
    std::string_view name, VQGameplay::LevelOrderManager::OrderType& value)
{
    using OrderType = VQGameplay::LevelOrderManager::OrderType;
    // Maps the spelled-out names to the enum values. A new OrderType needs a row here, or its name
    // will not be recognised.
    static constexpr engine::EnumName<OrderType> TABLE[] = {
        {"LEVELS", OrderType::LEVELS},
        {"LEVELS_WITH_STAGES", OrderType::LEVELS_WITH_STAGES},
        {"LEVELS_WITH_CHUNKS", OrderType::LEVELS_WITH_CHUNKS},
        {"LEVELS_WITH_STAGE_WITH_CHUNKS", OrderType::LEVELS_WITH_STAGE_WITH_CHUNKS},
        {"OVERRIDE", OrderType::OVERRIDE},
    };
    return engine::TryParseEnumName(TABLE, name, value);
}

ENGINE_REGISTER_COMPONENT(VQGameplay::LevelOrderManager);
