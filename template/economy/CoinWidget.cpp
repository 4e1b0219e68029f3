/*
 * Runs a counter that chases a balance: m_value is the target and m_followValue the number on
 * screen. Bank announcements move the target through SetValue, and Update lets Step close the gap
 * at intervals until the two are equal. The tally sound starts with the first step and stops once
 * the target is reached. Enabling skips the count and shows the current balance at once.
 */
#include "template/economy/CoinWidget.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "services/facade/Tarvo.h"
#include "template/common/SoundList.h"
#include "template/economy/BaseBank.h"

namespace VQGameplay {

namespace {

constexpr int TALLY_CHANNEL = 2;

engine::Text* FindText(engine::GameObject* holder, const std::string& typeName)
{
    // A name added to SUPPORTED_TEXT_COMPONENTS needs its own branch here, otherwise it finds
    // nothing.
    if (typeName == "Text")
        return holder->GetComponent<engine::Text>();
    return nullptr;
}

} // namespace

const std::vector<std::string> CoinWidget::SUPPORTED_TEXT_COMPONENTS = {"Text"};

void CoinWidget::Awake()
{
    SetCurrentMoney(m_currentMoney.Get());
    // The subscription lasts until OnDestroy, so the target also follows changes while the widget
    // is disabled.
    m_subs.Add(BaseBank::MoneyValueChanged, this, &CoinWidget::OnMoneyValueChanged);
}

void CoinWidget::SetCurrentMoney(engine::GameObject* currentMoney)
{
    m_currentMoney = currentMoney;
    m_textComponent = nullptr;
    if (currentMoney == nullptr)
        return;
    for (const std::string& typeName : SUPPORTED_TEXT_COMPONENTS)
    {
        if (engine::Text* text = FindText(currentMoney, typeName))
        {
            m_textComponent = text;
            return;
        }
    }
}

void CoinWidget::OnEnable()
{
    // Starting with a full timer lets the first count after enabling step without a wait.
    m_delayTimer = m_valueDelay;
    BaseBank* bank = BaseBank::Instance();
    m_value = bank != nullptr ? bank->Money(m_currencyID) : 0;
    m_followValue = m_value;
    // At speed 1 a single step covers the whole distance. This also keeps a configured 0 from
    // reaching the division in Step.
    if (m_valueInterpSpeed < 2)
        m_valueInterpSpeed = 1;
    Show();
}

void CoinWidget::Update()
{
    if (m_followValue != m_value)
    {
        m_delayTimer += engine::Time::deltaTime();
        if (m_delayTimer >= m_valueDelay)
        {
            // Resetting to zero allows at most one step per frame, so a long frame does not
            // trigger a burst of steps.
            m_delayTimer = 0.0f;
            Step();
        }
    }
    // Checked after stepping, so the sound stops in the same frame as the last step. It also ends
    // the sound when SetValue jumps to the target mid-count.
    if (m_followValue == m_value && m_audioPlayed)
    {
        m_audioPlayed = false;
        Tarvo::StopSFX(TALLY_CHANNEL);
    }
}

void CoinWidget::Step()
{
    const bool up = m_value > m_followValue;
    // The direction is picked once per count; a target that reverses midway keeps the sound
    // already playing.
    if (!m_audioPlayed)
    {
        m_audioPlayed = true;
        const SoundList::Sound tally =
            up ? &VQAudio::AudioSoundList::CoinWidgetTallyUp : &VQAudio::AudioSoundList::CoinWidgetTallyDown;
        if (SoundList::IsAssigned(tally))
            SoundList::Play(tally, TALLY_CHANNEL);
    }
    const std::int64_t distance = BaseBank::SaturatingSubtract(m_value, m_followValue);
    std::int64_t step = distance / m_valueInterpSpeed;
    // Integer division gives 0 when the distance is smaller than the speed, and the count would
    // stall. At speed 4, 97 goes to 98, 99 and 100 in single units.
    if (step == 0)
        step = up ? 1 : -1;
    m_followValue = BaseBank::SaturatingAdd(m_followValue, step);
    if (m_hapticsEnabled)
    {
        m_hapticTimer += engine::Time::deltaTime();
        if (m_hapticTimer >= m_timeBetweenHaptics)
        {
            Tarvo::TriggerHaptics(m_hapticType);
            // Subtracting the interval carries the excess time into the next tick.
            m_hapticTimer -= m_timeBetweenHaptics;
        }
    }
    Show();
}

void CoinWidget::OnMoneyValueChanged(std::int64_t total, const std::string& currencyID, std::int64_t diff)
{
    if (currencyID != m_currencyID)
        return;
    SetValue(total, true);
}

void CoinWidget::SetValue(std::int64_t newValue, bool animate)
{
    if (animate)
    {
        // A new target mid-count first completes the old one: showing 43 on the way to 100, a
        // change to 150 jumps to 100 and then steps by 50 / 4 = 12 to 112. Repeating the same
        // target leaves the count running.
        if (newValue != m_value)
            m_followValue = m_value;
        m_value = newValue;
    }
    else
    {
        m_value = newValue;
        m_followValue = newValue;
    }
    Show();
}

void CoinWidget::Show()
{
    if (engine::Text* text = m_textComponent.Get())
        text->SetText(m_currencyPrefix + std::to_string(m_followValue) + m_currencySuffix);
}

void CoinWidget::OnDisable()
{
    StopAllRoutines();
}

void CoinWidget::OnDestroy()
{
    m_subs.Clear();
}

void CoinWidget::Reflect(engine::TypeBuilder<CoinWidget>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_currencyID", &CoinWidget::m_currencyID);
    type.Field("m_currentMoney", &CoinWidget::m_currentMoney);
    type.Field("m_currencyPrefix", &CoinWidget::m_currencyPrefix);
    type.Field("m_currencySuffix", &CoinWidget::m_currencySuffix);
    type.Field("m_valueInterpSpeed", &CoinWidget::m_valueInterpSpeed);
    type.Field("m_valueDelay", &CoinWidget::m_valueDelay);
    type.Field("m_hapticsEnabled", &CoinWidget::m_hapticsEnabled);
    type.Field("m_timeBetweenHaptics", &CoinWidget::m_timeBetweenHaptics);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::CoinWidget);
