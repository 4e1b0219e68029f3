/*
 * Reports one rewarded video offer through a keyed analytics event that spans the component's
 * life. Start opens the event and keeps its key, a click on the button only sets a flag, and
 * OnDestroy fills in the parameters and closes the event.
 */
#include "template/economy/InGameRVOfferedAnalyticsButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/facade/GantryAnalyticsAccess.h"

#include <memory>

namespace VQGameplay {

using VQAnalytics::Analytics::AnalyticsEvent;

void InGameRVOfferedAnalyticsButton::Awake()
{
    m_button = GetComponent<engine::Button>();
    // Without a button on this object the offer is still reported, as not accepted.
    if (engine::Button* button = m_button.Get())
        button->onClick.Add(this, &InGameRVOfferedAnalyticsButton::OnClicked);
}

void InGameRVOfferedAnalyticsButton::Start()
{
    // With no analytics the key stays -1, which OnDestroy reads as no open event.
    if (Gantry::AnalyticsAccess* analytics = Gantry::Analytics())
        m_evKey = analytics->AddEventWithKey(std::make_unique<AnalyticsEvent>(EVENT_NAME));
}

void InGameRVOfferedAnalyticsButton::OnClicked()
{
    // The flag is not cleared again, so repeated clicks count as one acceptance.
    m_accepted = true;
}

void InGameRVOfferedAnalyticsButton::OnDestroy()
{
    if (engine::Button* button = m_button.Get())
        button->onClick.Remove(this, &InGameRVOfferedAnalyticsButton::OnClicked);
    Gantry::AnalyticsAccess* analytics = Gantry::Analytics();
    if (m_evKey < 0 || analytics == nullptr)
        return;
    using VQCore::Utils::JsonValue;
    AnalyticsEvent& event = analytics->GetOrJoinEventWithKey<AnalyticsEvent>(m_evKey);
    // Parameters are set only now because the player's answer is not settled until the button goes
    // away.
    event.SetParameter("generic_string_0", JsonValue(m_offerReward));
    event.SetParameter("generic_string_1", JsonValue(m_adLocation));
    event.SetParameter("generic_bool_0", JsonValue(m_accepted));
    analytics->CloseEventWithKey<AnalyticsEvent>(m_evKey);
    m_evKey = -1;
}

void InGameRVOfferedAnalyticsButton::Reflect(engine::TypeBuilder<InGameRVOfferedAnalyticsButton>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_offerReward", &InGameRVOfferedAnalyticsButton::m_offerReward);
    type.Field("m_adLocation", &InGameRVOfferedAnalyticsButton::m_adLocation);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::InGameRVOfferedAnalyticsButton);
