/*
 * Checks that destroying an offer button sends one analytics event which carries the reward, the
 * location and whether the button was clicked. The test runs once without the click and once with
 * it, and reads the event back from the debug provider.
 */
#include "template/economy/InGameRVOfferedAnalyticsButton.h"

#include "EconomyWorld.h"
#include "engine/ui/Button.h"
#include "services/analytics/DebugProvider.h"
#include "services/facade/GantryAnalyticsAccess.h"

using VQGameplay::InGameRVOfferedAnalyticsButton;
using namespace economy_test;

namespace {

class RVOfferedButton : public EconomyWorld, public ::testing::WithParamInterface<bool>
{
};

TEST_P(RVOfferedButton, SendsWhetherTheOfferWasTakenWhenDestroyed)
{
    engine::GameObject* go = engine::GameObject::Create("Offer");
    engine::Button* button = go->AddComponent<engine::Button>();
    auto* offer = go->AddComponent<InGameRVOfferedAnalyticsButton>();
    offer->SetOfferReward("double");
    offer->SetAdLocation("level_complete");
    Step();
    if (GetParam())
        button->onClick.Invoke();
    auto& delivered = *Gantry::Analytics()->GetAnalyticsManager().FindProvider<VQAnalytics::DebugProvider>();
    // Counted just before the destruction, so events sent earlier do not matter and the check is
    // for one more.
    const size_t before = delivered.GetEvents().size();
    engine::Object::Destroy(go);
    Step();
    ASSERT_EQ(delivered.GetEvents().size(), before + 1);
    const auto& table = delivered.GetEvents().back();
    EXPECT_EQ(*table.at("event_info_type").TryGet<std::string>(), "in_game_rv_offered");
    EXPECT_EQ(*table.at("generic_string_0").TryGet<std::string>(), "double");
    EXPECT_EQ(*table.at("generic_string_1").TryGet<std::string>(), "level_complete");
    EXPECT_EQ(*table.at("generic_bool_0").TryGet<bool>(), GetParam());
}

// Bool() yields false and true, so the parameter both decides the click and is the flag expected
// in the event.
INSTANTIATE_TEST_SUITE_P(Taken, RVOfferedButton, ::testing::Bool());

} // namespace
