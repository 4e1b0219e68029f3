/*
 * Runs the button of one upgrade: it shows name, cost, value and level, buys on a press and plays
 * the matching animation. Start, re-enabling, money changes and purchases all lead to
 * UpdateDisplay, which reads everything afresh from the upgrade manager and keeps only the cost,
 * in m_upgradeCost, for later affordability tests and the purchase. Counters and a purchased flag
 * in the store, kept per upgrade type, decide whether the hint arrow shows. Routines handle the
 * delayed press animation and the repeating shake, and end when the button is disabled.
 */
#include "template/economy/UpgradeButton.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/MethodRegistry.h"
#include "engine/ui/Text.h"
#include "services/facade/Tarvo.h"
#include "template/common/AnimatorHelper.h"
#include "template/common/SoundList.h"
#include "template/economy/BaseBank.h"
#include "template/economy/NumberFormat.h"
#include "template/economy/UpgradeManager.h"

namespace VQGameplay {

namespace {

// Asks Exist first, so callers get null when there is no manager and can skip their work.
UpgradeManager* Manager()
{
    return UpgradeManager::Exist() ? UpgradeManager::Instance() : nullptr;
}

} // namespace

void UpgradeButton::Awake()
{
    // Held until OnDestroy, not just while enabled, so money changes are still handled when the
    // button is disabled.
    m_subs.Add(BaseBank::MoneyValueChanged, this, &UpgradeButton::OnMoneyValueChanged);
    m_animatorHelper = GetComponent<AnimatorHelper>();
    m_button = GetComponentInChildren<engine::Button>(true);
    if (UpgradeManager* manager = Manager())
        m_isLocalised = manager->IsLocalised();
}

void UpgradeButton::OnEnable()
{
    // The first enable comes before Start, which does the first display itself; later ones catch
    // up with what changed meanwhile.
    if (m_started)
        UpdateDisplay();
}

void UpgradeButton::Start()
{
    UpgradeManager* manager = Manager();
    if (engine::Text* name = m_nameText.Get(); name != nullptr && manager != nullptr)
        name->SetText(manager->GetName(m_upgradeType));
    // The affordability test below needs the current cost.
    RefreshCost();
    // Counts the starts at which the upgrade was affordable; a purchase sets the count back to 0.
    // It comes before UpdateDisplay, which compares the count with the hint threshold.
    if (CanAfford(m_upgradeCost))
        Tarvo::IncrementAndSetInt(UPGRADE_AFFORD_COUNT, 0, m_upgradeType);
    // A negative order leaves the button in its place among its siblings.
    if (manager != nullptr && manager->GetOrder(m_upgradeType) >= 0)
        transform()->SetSiblingIndex(manager->GetOrder(m_upgradeType));
    UpdateDisplay();
    m_started = true;
}

bool UpgradeButton::CanAfford(std::int64_t cost) const
{
    BaseBank* bank = BaseBank::Instance();
    return bank != nullptr && bank->CanAfford(cost, m_currencyID);
}

void UpgradeButton::RefreshCost()
{
    UpgradeManager* manager = Manager();
    // The 0 without a manager is never spent, as Purchase refuses in that case.
    m_upgradeCost = manager != nullptr ? manager->GetCost(m_upgradeType) : 0;
}

void UpgradeButton::UpdateDisplay()
{
    UpgradeManager* manager = Manager();
    if (manager == nullptr)
        return;
    RefreshCost();
    if (engine::Text* cost = m_costText.Get())
        cost->SetText(manager->GetCostFormatted(m_upgradeType));
    if (engine::Text* value = m_valueText.Get())
        value->SetText(manager->GetValueFormatted(m_upgradeType));
    if (engine::Text* level = m_levelText.Get())
    {
        // Levels count from 0 but show from 1: with "Lv {0}", level 4 shows "Lv 5".
        const int shown = manager->GetLevel(m_upgradeType) + 1;
        level->SetText(m_isLocalised ? Tarvo::GetLocalisedText(m_levelFormat, {shown})
                                     : NumberFormat::Compose(m_levelFormat, shown, "0"));
    }
    const bool atCap = manager->IsAtLevelCap(m_upgradeType);
    if (m_FTUEUpgradeArrow)
    {
        const int attempts = manager->GetAttemptsWhilstAvailableBeforeUpgradeHint(m_upgradeType);
        const bool purchased = Tarvo::GetBool(UPGRADE_PURCHASED, false, m_upgradeType);
        // A threshold of -1 switches this route off, leaving the hint to upgrades never bought.
        // With 3, an upgrade bought before gets its hint again at the third affordable start since
        // the last purchase.
        const bool tried =
            attempts != -1 && Tarvo::GetInt(UPGRADE_AFFORD_COUNT, 0, m_upgradeType) >= attempts;
        // The cap and the balance overrule both reasons for a hint, so the arrow never points at a
        // button that cannot be used.
        SetHint(!atCap && CanAfford(m_upgradeCost) && (!purchased || tried));
    }
    // Tested after the texts and the hint, so a maxed button still shows its final values; from
    // here on the balance no longer matters.
    if (atCap)
    {
        SetInteractable(false);
        PlayState(ANIM_UPGRADEBUTTON_MAXED);
        return;
    }
    PlayAffordState();
}

void UpgradeButton::PlayAffordState()
{
    const bool affordable = CanAfford(m_upgradeCost);
    SetInteractable(affordable);
    PlayState(affordable ? ANIM_UPGRADEBUTTON_DEFAULT : ANIM_UPGRADEBUTTON_DISABLED);
}

void UpgradeButton::SetHint(bool active)
{
    // Needs a manager: UpdateDisplay has already returned if there is none.
    UpgradeManager* manager = Manager();
    // Reported before AreAllHintsActive is asked below, so that the answer includes this button.
    manager->SetUpgradeHintActive(m_upgradeType, active);
    if (engine::GameObject* arrow = m_FTUEUpgradeArrow.Get())
        arrow->SetActive(active);
    if (engine::GameObject* blocker = m_uiBlocker.Get();
        blocker != nullptr && manager->GetForceUpdateOnHint(m_upgradeType))
        blocker->SetActive(manager->AreAllHintsActive());
}

void UpgradeButton::OnPressed()
{
    Purchase();
    StartRoutine(PressedNextFrame());
}

engine::Routine UpgradeButton::PressedNextFrame()
{
    // A purchase may just have played a state through UpdateDisplay, so the pressed animation
    // starts a frame later; its callback then brings back the state that fits.
    co_await engine::Wait::NextFrame();
    if (AnimatorHelper* helper = m_animatorHelper.Get())
        helper->Play(ANIM_UPGRADEBUTTON_PRESSED, [this] { UpdateDisplay(); });
}

void UpgradeButton::Purchase()
{
    UpgradeManager* manager = Manager();
    // Tested again at the press, because the display may be older than the manager's state.
    if (manager == nullptr || manager->IsAtLevelCap(m_upgradeType))
    {
        SetInteractable(false);
        return;
    }
    BaseBank* bank = BaseBank::Instance();
    // Payment comes before the upgrade, so a refused payment changes no level. The price is the
    // one last read by RefreshCost.
    if (bank == nullptr || !bank->Purchase(m_upgradeCost, m_currencyDescription, m_currencyID))
    {
        SetInteractable(false);
        return;
    }
    SoundList::Play(&VQAudio::AudioSoundList::UpgradeButton);
    Tarvo::SetInt(UPGRADE_AFFORD_COUNT, 0, m_upgradeType);
    if (engine::GameObject* vfx = m_onPressVFX.Get())
    {
        engine::GameObject* spawned = engine::Instantiate(vfx, transform(), false);
        // Activated explicitly, so the effect's source object may itself be inactive.
        spawned->SetActive(true);
        engine::Object::Destroy(spawned, VFX_PRESS_SPAWN_TIME);
    }
    manager->Upgrade(m_upgradeType, false, m_currencyID, 1.0f);
    Tarvo::SetInt(UPGRADE_UNAFFORD_COUNT, 0, m_upgradeType);
    // Written once, at the first purchase; from then on only the attempt count can bring the hint
    // back.
    if (!Tarvo::GetBool(UPGRADE_PURCHASED, false, m_upgradeType))
        Tarvo::SetBool(UPGRADE_PURCHASED, true, m_upgradeType);
    // Coins were spent: what they bought must not depend on a clean exit.
    Tarvo::Save();
    // The payment can already have refreshed the display through OnMoneyValueChanged, but before
    // the level rose, so it is repeated with the new level, cost and value.
    UpdateDisplay();
}

void UpgradeButton::SetWaveAnimParams(int index, float waveButtonDelay, float waveDelay)
{
    m_index = index;
    // Ends an earlier wave first, so repeated calls leave a single loop running.
    StopRoutine(m_shakeWave);
    m_shakeWave = StartRoutine(ShakeWave(waveButtonDelay, waveDelay));
}

engine::Routine UpgradeButton::ShakeWave(float waveButtonDelay, float waveDelay)
{
    // Staggers the buttons by index: with a delay of 0.2, indexes 0, 1 and 2 start 0, 0.2 and 0.4
    // seconds in, and the equal pauses afterwards keep that offset, so the shake travels along the
    // row.
    co_await engine::Wait::Seconds(waveButtonDelay * static_cast<float>(m_index));
    for (;;)
    {
        co_await engine::Wait::Seconds(waveDelay);
        // Tested anew each round, so the shaking stops and resumes with the balance.
        if (CanAfford(m_upgradeCost))
        {
            if (AnimatorHelper* helper = m_animatorHelper.Get())
                helper->Play(ANIM_UPGRADEBUTTON_SHAKE, [this] { PlayState(ANIM_UPGRADEBUTTON_DEFAULT); });
        }
    }
}

void UpgradeButton::OnMoneyValueChanged(std::int64_t total, const std::string& currencyID, std::int64_t diff)
{
    // The arguments are not needed: CanAfford asks the bank for this button's own currency, so a
    // change in another one is just a refresh.
    UpdateDisplay();
}

void UpgradeButton::SetInteractable(bool interactable)
{
    if (engine::Button* button = m_button.Get())
        button->SetInteractable(interactable);
}

void UpgradeButton::PlayState(const char* state)
{
    if (AnimatorHelper* helper = m_animatorHelper.Get())
        helper->Play(state);
}

void UpgradeButton::OnDisable()
{
    // Also drops a pressed animation still waiting for its frame; the purchase itself was
    // completed before that routine started.
    StopAllRoutines();
}

void UpgradeButton::OnDestroy()
{
    // The delegate is static and outlives the button, so it must not keep a handler to it.
    m_subs.Clear();
}

void UpgradeButton::SetHintArrow(engine::GameObject* arrow)
{
    m_FTUEUpgradeArrow = arrow;
}

void UpgradeButton::SetBlocker(engine::GameObject* blocker)
{
    m_uiBlocker = blocker;
}

void UpgradeButton::SetCostText(engine::Text* text)
{
    m_costText = text;
}

void UpgradeButton::SetPressEffect(engine::GameObject* effect)
{
    m_onPressVFX = effect;
}

void UpgradeButton::Reflect(engine::TypeBuilder<UpgradeButton>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_upgradeType", &UpgradeButton::m_upgradeType);
    type.Field("m_costText", &UpgradeButton::m_costText);
    type.Field("m_nameText", &UpgradeButton::m_nameText);
    type.Field("m_levelText", &UpgradeButton::m_levelText);
    type.Field("m_valueText", &UpgradeButton::m_valueText);
    type.Field("m_levelFormat", &UpgradeButton::m_levelFormat);
    type.Field("m_FTUEUpgradeArrow", &UpgradeButton::m_FTUEUpgradeArrow);
    type.Field("m_uiBlocker", &UpgradeButton::m_uiBlocker);
    type.Field("m_onPressVFX", &UpgradeButton::m_onPressVFX);
    type.Field("m_currencyDescription", &UpgradeButton::m_currencyDescription);
    type.Field("m_currencyID", &UpgradeButton::m_currencyID);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::UpgradeButton);
// Registered by name so that content can bind a button press to it; Purchase is reached only
// through it.
ENGINE_REGISTER_METHOD(VQGameplay::UpgradeButton, OnPressed);
