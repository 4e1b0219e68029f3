#pragma once

#include "engine/content/ScriptableObject.h"
#include "template/economy/UpgradeCost.h"
#include "template/economy/UpgradeDecayData.h"
#include "template/economy/UpgradeLevelCap.h"
#include "template/economy/UpgradeValue.h"

#include <cstdint>
#include <string>

namespace VQGameplay {

// The tuning of one upgrade (content type "VQGameplay::UpgradeData"): its cost, value, level cap
// and optional decay, and how the numbers are written.
class UpgradeData : public engine::ScriptableObject
{
public:
    // The cost of a level times the multiplier, in single precision, truncated towards zero and
    // saturated to the 64-bit range (NaN gives 0). Negative levels count as 0; past the end of a
    // manual table the last entry applies.
    std::int64_t GetCost(int level, float multiplier = 1.0f) const;
    // The value of a level; with `capped` and an internal cap it stops growing at maxLevel.
    float GetValue(int level, bool capped) const;

    std::string FormatCost(std::int64_t cost) const;
    std::string FormatValue(float value) const;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const UpgradeCost& cost() const { return m_cost; }
    const UpgradeValue& value() const { return m_value; }
    const UpgradeLevelCap& levelCap() const { return m_levelCap; }
    // An upgrade without decay has a record that is not enabled.
    const UpgradeDecayData& decayData() const { return m_decayData; }
    bool freeUpgradeAfterUpgrading() const { return m_freeUpgradeAfterUpgrading; }
    int order() const { return m_order; }

    void SetUpgradeCostObject(const UpgradeCost& cost) { m_cost = cost; }
    void SetUpgradeValueObject(const UpgradeValue& value) { m_value = value; }
    void SetUpgradeLevelCapObject(const UpgradeLevelCap& levelCap) { m_levelCap = levelCap; }
    void SetDecaySettings(const UpgradeDecayData& decayData) { m_decayData = decayData; }
    void SetFreeUpgradeAfterUpgrading(bool free) { m_freeUpgradeAfterUpgrading = free; }
    void SetOrder(int order) { m_order = order; }
    void SetCostFormat(std::string format) { m_costFormat = std::move(format); }
    void SetValueFormat(std::string format) { m_valueFormat = std::move(format); }
    void SetValueNumberFormat(std::string format) { m_valueNumberFormat = std::move(format); }

    static void Reflect(engine::TypeBuilder<UpgradeData>& type);

private:
    std::string m_costFormat = "${0}";
    std::string m_costNumberFormat = "#,##0";
    std::string m_valueFormat = "{0}s";
    std::string m_valueNumberFormat = "#,##0";
    std::string m_name = "override me";
    UpgradeCost m_cost;
    UpgradeValue m_value;
    UpgradeLevelCap m_levelCap;
    UpgradeDecayData m_decayData;
    bool m_freeUpgradeAfterUpgrading = false;
    std::int32_t m_order = -1;
};

} // namespace VQGameplay
