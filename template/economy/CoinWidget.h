#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscriptions.h"
#include "services/haptics/HapticsManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace VQGameplay {

// Shows one currency's balance and counts towards each new balance: every m_valueDelay seconds
// the shown value moves by the remaining distance divided by m_valueInterpSpeed (at least one
// unit), with a tally sound and optional haptic ticks. From 0 to 100 with the defaults it shows
// 25, 43, 57, 67, 75, ...
class CoinWidget : public engine::Behaviour
{
public:
    // Component types whose "text" the widget writes, tried in order on m_currentMoney.
    static const std::vector<std::string> SUPPORTED_TEXT_COMPONENTS;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // With `animate` the display counts from the previous target to the new value, else it jumps.
    void SetValue(std::int64_t newValue, bool animate);

    std::int64_t value() const { return m_value; }
    std::int64_t followValue() const { return m_followValue; }

    const std::string& currencyID() const { return m_currencyID; }
    void SetCurrencyID(std::string currencyID) { m_currencyID = std::move(currencyID); }
    void SetCurrentMoney(engine::GameObject* currentMoney);

    static void Reflect(engine::TypeBuilder<CoinWidget>& type);

private:
    void OnMoneyValueChanged(std::int64_t total, const std::string& currencyID, std::int64_t diff);
    void Step();
    void Show();

    std::string m_currencyID;
    engine::Ref<engine::GameObject> m_currentMoney;
    std::string m_currencyPrefix;
    std::string m_currencySuffix;
    std::int32_t m_valueInterpSpeed = 4;
    // Seconds between count steps.
    float m_valueDelay = 0.03f;
    bool m_hapticsEnabled = false;
    // Seconds between haptic ticks.
    float m_timeBetweenHaptics = 0.2f;
    VQHaptics::Haptics::HapticsManager::HapticType m_hapticType =
        VQHaptics::Haptics::HapticsManager::HapticType::LIGHT;

    std::int64_t m_value = 0;
    std::int64_t m_followValue = 0;
    bool m_audioPlayed = false;
    float m_delayTimer = 0.0f;
    float m_hapticTimer = 0.0f;
    engine::Ref<engine::Text> m_textComponent;
    engine::Subscriptions m_subs;
};

} // namespace VQGameplay
