#pragma once

#include "engine/core/Delegate.h"
#include "template/levels/Level.h"
#include "template/levels/LevelOrderManager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ScriptableObject;
}

namespace VQGameplay {

// A source of level data for the level order: the local lists (LevelDataLocal), or a server-fed
// source that filters levels and stages by client id and reports updates.
class ILevelData
{
public:
    virtual ~ILevelData() = default;

    virtual std::vector<std::string> GetScenesInternal(int level, int stage) const = 0;
    virtual int LoopedLevelBuffer() const = 0;
    virtual int GetLevelSizeInternal(int level) const = 0;
    // Empty when the order has no unique id.
    virtual std::string GetUniqueIdInternal(int level, int stage) const = 0;
    virtual void SetOrder(LevelOrderManager::OrderType order) = 0;
    virtual std::optional<GameRequests::Level> GetSeverLevelData(int level, int stage) const = 0;
    virtual int GetLevelCount() const = 0;
    virtual void ApplyDataFilter(FilterByClientId filter) = 0;
    virtual void ApplyStageFilter(FilterByClientId filter) = 0;
    // Raised when the source's levels change; subscribe with Add, unsubscribe with Remove.
    virtual engine::Delegate<>& LevelsUpdatedEvent() = 0;
    virtual std::shared_ptr<engine::ScriptableObject> GetLevelCustomDataAsset(int level) const = 0;

    template <class T> std::shared_ptr<T> GetLevelCustomData(int level) const
    {
        return std::dynamic_pointer_cast<T>(GetLevelCustomDataAsset(level));
    }
};

} // namespace VQGameplay
