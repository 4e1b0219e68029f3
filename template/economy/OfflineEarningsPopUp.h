#pragma once

#include "engine/core/Ref.h"
#include "template/economy/VideoEarningsButtons.h"
#include "template/scenes/PopUpBase.h"

#include <cstdint>
#include <string>

namespace engine {
class Text;
}

namespace VQGameplay {

// Pays coins for the whole minutes spent away at the offline-earnings rate. One pop-up at a time:
// the upgrade manager opens none while one exists, however the last one went away.
class OfflineEarningsPopUp : public VQCore::UI::PopUpBase
{
public:
    static constexpr const char* PATH = "Prefabs/Popups/OfflineEarningsPopUp";
    static constexpr const char* OFFLINE_EARNINGS_DESCRIPTION = "offline_earnings";
    static constexpr const char* PLAYER_INTERACTION_SCHEMA = "reward_offline_earnings";

    // `time` in seconds away (capped by the caller); the rate per minute rounds to a whole number,
    // halves to even. The amount saturates and is never negative.
    void Configure(int time, float earningsPerMinute);
    static bool IsShowing() { return s_isShowing; }

    // Pays once (the first choice), resets the time away and closes.
    void OnButtonSelection(VideoEarningsButtons::ButtonTypePressed buttonType);

    int amount() const { return m_amount; }
    void SetAmountText(engine::Text* text);
    void SetEarningsButtons(VideoEarningsButtons* buttons);

    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<OfflineEarningsPopUp>& type);

private:
    static inline bool s_isShowing = false;

    engine::Ref<engine::Text> m_amountUI;
    std::string m_earnedAmountFormat = "#,##0";
    std::string m_symbol = "$";
    engine::Ref<VideoEarningsButtons> m_earningsButtons;
    std::int32_t m_amount = 0;
    bool m_paid = false;
    bool m_showing = false;
};

} // namespace VQGameplay
