/*
 * Computes what an upgrade costs and is worth at a given level and writes both as text. A manual
 * table, when filled, takes precedence over the exponential, quadratic and linear formulas. Costs
 * are worked out in float and converted to whole money last, while values stay float and have
 * decay and a ceiling applied. Nothing here keeps a current level; the caller passes it in.
 */
#include "template/economy/UpgradeData.h"
#include "engine/math/Mathf.h"

#include "engine/content/TypeRegistry.h"
#include "template/economy/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VQGameplay {

namespace {

// Truncation towards zero, saturated; NaN is 0.
std::int64_t ToMoney(float cost)
{
    // NaN has to be caught first: it compares false with both limits and would reach the cast,
    // which is undefined for it.
    if (std::isnan(cost))
        return 0;
    // 2^63 is exactly representable; every float at or above it is out of range.
    constexpr float LIMIT = 9223372036854775808.0f;
    if (cost >= LIMIT)
        return std::numeric_limits<std::int64_t>::max();
    if (cost <= -LIMIT)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(cost);
}

// The table must not be empty, since size - 1 would wrap around; both callers test that first.
// With 3 entries, level 5 gives index 2.
size_t TableIndex(int level, size_t size)
{
    return std::min(static_cast<size_t>(std::max(level, 0)), size - 1);
}

} // namespace

std::int64_t UpgradeData::GetCost(int level, float multiplier) const
{
    level = std::max(level, 0);
    float cost = 0.0f;
    if (!m_cost.manualEntry.empty())
    {
        cost = m_cost.manualEntry[TableIndex(level, m_cost.manualEntry.size())];
    }
    else
    {
        const float base = static_cast<float>(m_cost.initialValue);
        const float L = static_cast<float>(level);
        // With base 100 and level 3, a factor of 1.5 gives 337.5 exponentially, a step of 10 gives
        // 190 quadratically, and a step of 2.5 gives 106 linearly because it is rounded to 2.
        if (m_cost.exponential)
            cost = base * engine::Mathf::Pow(m_cost.increaseValue, L);
        else if (m_cost.quadratic)
            cost = L * L * m_cost.increaseValue + base;
        else
            cost = L * std::nearbyint(m_cost.increaseValue) + base; // the step rounds halves to even
    }
    // The multiplier applies before truncation, so 337.5 at half price is 168.75 and becomes 168.
    return ToMoney(cost * multiplier);
}

float UpgradeData::GetValue(int level, bool capped) const
{
    level = std::max(level, 0);
    if (capped && m_levelCap.isCapped && m_levelCap.cappedInternal)
        level = std::min(level, m_levelCap.maxLevel);
    float value = 0.0f;
    if (!m_value.manualEntry.empty())
    {
        // Decay follows the clamped index, so it stops growing at the table's end: with 3 entries
        // and a decay of 0.5, each level from 2 up loses 1.0.
        const size_t i = TableIndex(level, m_value.manualEntry.size());
        value = m_value.manualEntry[i] - m_value.decay * static_cast<float>(i);
    }
    else
    {
        const float L = static_cast<float>(level);
        if (m_value.exponential)
            value = m_value.initialValue * engine::Mathf::Pow(m_value.increaseValue, L);
        else if (m_value.quadratic)
            value = m_value.initialValue + L * L * m_value.increaseValue;
        else
            value = m_value.initialValue + m_value.increaseValue * L;
        value -= m_value.decay * L;
    }
    // The ceiling applies after decay, and a maxValue of zero or less means there is none.
    if (m_value.maxValue > 0.0f && value > m_value.maxValue)
        value = m_value.maxValue;
    return value;
}

std::string UpgradeData::FormatCost(std::int64_t cost) const
{
    return NumberFormat::Compose(m_costFormat, static_cast<double>(cost), m_costNumberFormat);
}

std::string UpgradeData::FormatValue(float value) const
{
    return NumberFormat::Compose(m_valueFormat, value, m_valueNumberFormat);
}

void UpgradeData::Reflect(engine::TypeBuilder<UpgradeData>& type)
{
    type.Field("m_costFormat", &UpgradeData::m_costFormat);
    type.Field("m_costNumberFormat", &UpgradeData::m_costNumberFormat);
    type.Field("m_valueFormat", &UpgradeData::m_valueFormat);
    type.Field("m_valueNumberFormat", &UpgradeData::m_valueNumberFormat);
    type.Field("m_name", &UpgradeData::m_name);
    type.Field("m_cost", &UpgradeData::m_cost);
    type.Field("m_value", &UpgradeData::m_value);
    type.Field("m_levelCap", &UpgradeData::m_levelCap);
    type.Field("m_decayData", &UpgradeData::m_decayData);
    type.Field("m_freeUpgradeAfterUpgrading", &UpgradeData::m_freeUpgradeAfterUpgrading);
    type.Field("m_order", &UpgradeData::m_order);
}

} // namespace VQGameplay

ENGINE_REGISTER_ASSET(VQGameplay::UpgradeData);
