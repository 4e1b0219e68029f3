#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Button;
} // namespace engine

namespace VQGameplay {

// Next to a button that offers a rewarded video: records in an "in_game_rv_offered" event whether
// the player took the offer, sent when the button goes away.
class InGameRVOfferedAnalyticsButton : public engine::Behaviour
{
public:
    static constexpr const char* EVENT_NAME = "in_game_rv_offered";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetOfferReward(std::string offerReward) { m_offerReward = std::move(offerReward); }
    void SetAdLocation(std::string adLocation) { m_adLocation = std::move(adLocation); }
    bool accepted() const { return m_accepted; }

    static void Reflect(engine::TypeBuilder<InGameRVOfferedAnalyticsButton>& type);

private:
    void OnClicked();

    std::string m_offerReward;
    std::string m_adLocation;
    bool m_accepted = false;
    int m_evKey = -1;
    engine::Ref<engine::Button> m_button;
};

} // namespace VQGameplay
