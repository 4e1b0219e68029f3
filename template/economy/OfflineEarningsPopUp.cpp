/*
 * Works out the payment for the time away, shows it and pays it on the first choice. Configure
 * stores the amount and gives the buttons a callback into OnButtonSelection, which resets the
 * time, pays and closes. The static s_isShowing is shared by all instances, while m_showing marks
 * one that has set it, so destroying a pop-up that was never configured leaves the flag alone.
 */
#include "template/economy/OfflineEarningsPopUp.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/facade/GantryAnalyticsAccess.h"
#include "template/economy/BaseBank.h"
#include "template/economy/NumberFormat.h"
#include "template/economy/UpgradeManager.h"

#include <cmath>
#include <limits>

namespace VQGameplay {

namespace {

// Whole minutes times the rounded rate, within [0, INT32_MAX].
std::int32_t OfflineAmount(int time, float earningsPerMinute)
{
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4, so a rate of 0.5 or less pays
    // nothing.
    const double rate = std::nearbyint(static_cast<double>(earningsPerMinute));
    // Integer division drops the started minute: 119 seconds count as 1, which at a rate of 3 pays
    // 3.
    const double minutes = time > 0 ? static_cast<double>(time / 60) : 0.0;
    const double amount = rate * minutes;
    // Written as a negated test so that NaN also ends up as 0.
    if (!(amount > 0.0))
        return 0;
    constexpr double MAX = std::numeric_limits<std::int32_t>::max();
    // Compared as double before the cast, because converting a value outside the int range is
    // undefined.
    return amount >= MAX ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(amount);
}

} // namespace

void OfflineEarningsPopUp::Configure(int time, float earningsPerMinute)
{
    m_amount = OfflineAmount(time, earningsPerMinute);
    if (engine::Text* text = m_amountUI.Get())
        text->SetText(m_symbol + NumberFormat::Format(m_amount, m_earnedAmountFormat));
    s_isShowing = true;
    m_showing = true;
    if (VideoEarningsButtons* buttons = m_earningsButtons.Get())
        buttons->Config(m_amount,
                        [this](VideoEarningsButtons::ButtonTypePressed type) { OnButtonSelection(type); });
}

void OfflineEarningsPopUp::OnButtonSelection(VideoEarningsButtons::ButtonTypePressed buttonType)
{
    if (m_paid)
        return;
    // Set before the bank is called, so a second choice arriving during the payment pays nothing.
    m_paid = true;
    // Goes with the payment, so that the same minutes are not paid for again.
    UpgradeManager::ResetOfflineTime();
    if (BaseBank* bank = BaseBank::Instance())
        bank->AddMoney(m_amount, OFFLINE_EARNINGS_DESCRIPTION, "collect");
    Close(true);
    s_isShowing = false;
    // Only the COLLECT choice is recorded here, and after the payment, which therefore does not
    // depend on analytics being available.
    if (buttonType == VideoEarningsButtons::ButtonTypePressed::COLLECT)
    {
        if (Gantry::AnalyticsAccess* analytics = Gantry::Analytics())
        {
            using VQCore::Utils::JsonValue;
            VQAnalytics::Analytics::AnalyticsEvent event(PLAYER_INTERACTION_SCHEMA);
            event.SetParameter("action", JsonValue(std::string("COLLECT")));
            event.SetParameter("value", JsonValue(m_amount));
            analytics->AddEvent(event);
        }
    }
}

void OfflineEarningsPopUp::SetAmountText(engine::Text* text)
{
    m_amountUI = text;
}

void OfflineEarningsPopUp::SetEarningsButtons(VideoEarningsButtons* buttons)
{
    m_earningsButtons = buttons;
}

void OfflineEarningsPopUp::OnDestroy()
{
    PopUpBase::OnDestroy();
    // However the pop-up went (collected, back button, scene teardown), a later one may show.
    if (m_showing)
    {
        s_isShowing = false;
        m_showing = false;
    }
}

void OfflineEarningsPopUp::Reflect(engine::TypeBuilder<OfflineEarningsPopUp>& type)
{
    // The amount and the m_paid and m_showing flags are runtime state and are not registered.
    type.Base<VQCore::UI::PopUpBase>();
    type.Field("m_amountUI", &OfflineEarningsPopUp::m_amountUI);
    type.Field("m_earnedAmountFormat", &OfflineEarningsPopUp::m_earnedAmountFormat);
    type.Field("m_symbol", &OfflineEarningsPopUp::m_symbol);
    type.Field("m_earningsButtons", &OfflineEarningsPopUp::m_earningsButtons);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::OfflineEarningsPopUp);
