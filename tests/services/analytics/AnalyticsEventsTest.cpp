/*
 * Checks the parameter tables that analytics events build, partly on the event objects and partly
 * on what the run's Delivered() list receives. Generic events are filled through typed, indexed
 * setters; an analytics object collects parameters in the same way and hands them over when
 * closed. The tests read values back by key, so the key names and value types are part of what is
 * checked.
 */
#include "support/ServiceRun.h"

#include "services/analytics/AnalyticsObjectBase.h"
#include "services/analytics/GenericEvent.h"
#include "services/analytics/PlayerInteractionSchema.h"
#include "services/facade/GantryGameCoreAccess.h"

#include <cstdint>

using services_test::ServiceRun;
using VQAnalytics::Analytics::AnalyticsObjectBase;
using VQAnalytics::Analytics::GenericEvent;
using VQAnalytics::Analytics::PlayerInteractionSchema;
using VQCore::Utils::JsonValue;

namespace {

// Looks a key up without adding it. Null means the key is absent, which the tests use to show that
// a parameter was not carried over. The pointer refers into the table, so it must not outlive it.
const JsonValue* Find(const VQAnalytics::Analytics::AnalyticsEvent::Table& table, const std::string& key)
{
    const auto it = table.find(key);
    return it != table.end() ? &it->second : nullptr;
}

} // namespace

using AnalyticsEventsTest = ServiceRun;

TEST_F(AnalyticsEventsTest, AGenericEventStartsWithLevelAndStageAndTakesFiveParametersByIndex)
{
    // Level and stage are set before the event is made, because it takes them at construction.
    Gantry::GameCore()->ProgressManager()->OverrideLevel(2);
    Gantry::GameCore()->ProgressManager()->OverrideStage(1);
    GenericEvent generic;
    EXPECT_EQ(*generic.FindParameter("level")->TryGet<std::int32_t>(), 2);
    EXPECT_EQ(*generic.FindParameter("stage")->TryGet<std::int32_t>(), 1);

    generic.SetEventName("shop");
    generic.SetEventName("shop_renamed");
    EXPECT_EQ(generic.GetJoinKey(), "shop"); // the first name joins
    EXPECT_EQ(generic.GetEventName(), "shop_renamed");

    generic.SetIntParam(2, 7);
    generic.SetFloatParam(0, 0.5f);
    generic.SetStringParam(4, "hat");
    generic.SetBoolParam(1, true);
    // Counted after the four valid setters, so that a key added by either out-of-range call below
    // would change the size.
    const size_t count = generic.GetParameters().size();
    generic.SetIntParam(5, 1);
    generic.SetIntParam(-1, 1);
    EXPECT_EQ(generic.GetParameters().size(), count); // indices outside 0..4 change nothing
    EXPECT_EQ(*generic.FindParameter("generic_int_2")->TryGet<std::int32_t>(), 7);
    EXPECT_EQ(*generic.FindParameter("generic_float_0")->TryGet<float>(), 0.5f);
    EXPECT_EQ(*generic.FindParameter("generic_string_4")->TryGet<std::string>(), "hat");
    EXPECT_EQ(*generic.FindParameter("generic_bool_1")->TryGet<bool>(), true);
    EXPECT_EQ(generic.FindParameter("generic_int_5"), nullptr);
}

TEST_F(AnalyticsEventsTest, AnAnalyticsObjectIsDeliveredOnCloseAndStartsAgainAfterIt)
{
    // Forgets what was delivered so far, so that the counts and indices below start from zero.
    Delivered().Clear();
    AnalyticsObjectBase shop("cosmetic_shop");
    shop.AddIntParam(0, 3);
    shop.AddStringParam(1, "crown");
    EXPECT_TRUE(Delivered().GetEvents().empty()); // open until closed
    shop.Close();
    ASSERT_EQ(Delivered().GetEvents().size(), 1u);
    // A reference into the delivered list, read before the second Close adds to that list.
    const auto& table = Delivered().GetEvents()[0];
    EXPECT_EQ(*Find(table, "event_info_type")->TryGet<std::string>(), "cosmetic_shop");
    EXPECT_EQ(*Find(table, "generic_int_0")->TryGet<std::int32_t>(), 3);
    EXPECT_EQ(*Find(table, "generic_string_1")->TryGet<std::string>(), "crown");
    EXPECT_NE(Find(table, "event_info_created"), nullptr);

    shop.AddBoolParam(0, false);
    shop.Close();
    ASSERT_EQ(Delivered().GetEvents().size(), 2u);
    const auto& again = Delivered().GetEvents()[1];
    EXPECT_EQ(*Find(again, "event_info_type")->TryGet<std::string>(), "cosmetic_shop");
    // The int from the first delivery is gone while the type is still there: closing clears the
    // parameters but keeps the name the object was made with.
    EXPECT_EQ(Find(again, "generic_int_0"), nullptr);
    EXPECT_EQ(*Find(again, "generic_bool_0")->TryGet<bool>(), false);
}

TEST_F(AnalyticsEventsTest, APlayerInteractionWritesTheActionByName)
{
    PlayerInteractionSchema event("Audio Music", PlayerInteractionSchema::InteractionAction::DECLINE, 4);
    EXPECT_EQ(event.GetEventName(), "player_interaction");
    EXPECT_EQ(*event.FindParameter("system_name")->TryGet<std::string>(), "Audio Music");
    EXPECT_EQ(*event.FindParameter("action")->TryGet<std::string>(), "DECLINE");
    EXPECT_EQ(*event.FindParameter("value")->TryGet<std::int32_t>(), 4);
}
