#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscriptions.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace VQGameplay {

class AnimatorHelper;

// A menu button that buys one registered upgrade with the bank's money in its own currency. It
// shows the upgrade's name, cost, value and level, greys out when the player cannot pay, takes its
// maxed look at the level cap and shows a first-time hint arrow. Inside an UpgradeButtonGroup it
// shakes in a staggered wave while affordable.
class UpgradeButton : public engine::Behaviour
{
public:
    enum class CostType
    {
        MONEY = 0,
    };

    static constexpr const char* ANIM_UPGRADEBUTTON_DEFAULT = "UpgradeButton-Default";
    static constexpr const char* ANIM_UPGRADEBUTTON_DISABLED = "UpgradeButton-Disabled";
    static constexpr const char* ANIM_UPGRADEBUTTON_MAXED = "UpgradeButton-Maxed";
    static constexpr const char* ANIM_UPGRADEBUTTON_SHAKE = "UpgradeButton-Shake";
    static constexpr const char* ANIM_UPGRADEBUTTON_PRESSED = "UpgradeButton-Pressed";
    static constexpr float VFX_PRESS_SPAWN_TIME = 1.0f;
    static constexpr const char* UPGRADE_AFFORD_COUNT = "upgrade_afford_cost";
    static constexpr const char* UPGRADE_PURCHASED = "upgrade_purchased";
    static constexpr const char* UPGRADE_UNAFFORD_COUNT = "upgrade_unafford_cost";

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Bound to the button's click.
    void OnPressed();
    // Sets the position within the group and starts this button's shake wave.
    void SetWaveAnimParams(int index, float waveButtonDelay, float waveDelay);

    void UpdateDisplay();

    const std::string& upgradeType() const { return m_upgradeType; }
    void SetUpgradeType(std::string upgradeType) { m_upgradeType = std::move(upgradeType); }
    void SetCurrencyID(std::string currencyID) { m_currencyID = std::move(currencyID); }
    void SetHintArrow(engine::GameObject* arrow);
    void SetBlocker(engine::GameObject* blocker);
    void SetCostText(engine::Text* text);
    void SetPressEffect(engine::GameObject* effect);
    std::int64_t upgradeCost() const { return m_upgradeCost; }
    int index() const { return m_index; }

    static void Reflect(engine::TypeBuilder<UpgradeButton>& type);

private:
    void OnMoneyValueChanged(std::int64_t total, const std::string& currencyID, std::int64_t diff);
    bool CanAfford(std::int64_t cost) const;
    void RefreshCost();
    void SetHint(bool active);
    void Purchase();
    void SetInteractable(bool interactable);
    void PlayState(const char* state);
    void PlayAffordState();
    engine::Routine PressedNextFrame();
    engine::Routine ShakeWave(float waveButtonDelay, float waveDelay);

    std::string m_upgradeType;
    engine::Ref<engine::Text> m_costText;
    engine::Ref<engine::Text> m_nameText;
    engine::Ref<engine::Text> m_levelText;
    engine::Ref<engine::Text> m_valueText;
    std::string m_levelFormat = "Level {0}";
    engine::Ref<engine::GameObject> m_FTUEUpgradeArrow;
    engine::Ref<engine::GameObject> m_uiBlocker;
    engine::Ref<engine::GameObject> m_onPressVFX;
    std::string m_currencyDescription;
    std::string m_currencyID;
    CostType m_costType = CostType::MONEY;
    bool m_isLocalised = false;
    std::int64_t m_upgradeCost = 0;
    engine::Ref<AnimatorHelper> m_animatorHelper;
    engine::Ref<engine::Button> m_button;
    bool m_started = false;
    int m_index = 0;
    engine::RoutineHandle m_shakeWave;
    engine::Subscriptions m_subs;
};

} // namespace VQGameplay
