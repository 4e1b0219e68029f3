/*
 * Checks GenericEvent by itself, without the service fixture: the keys its typed setters write,
 * the index range they accept, and the join key, which keeps the first name when the event is
 * renamed.
 */
#include "services/analytics/GenericEvent.h"

#include <gtest/gtest.h>

using VQAnalytics::Analytics::GenericEvent;
using VQCore::Utils::JsonValue;

TEST(GenericEvent, ParametersGoUnderTheirTypedIndexKeysAndIndicesPastFourAreIgnored)
{
    GenericEvent event;
    event.SetIntParam(2, 7);
    event.SetFloatParam(0, 0.5f);
    event.SetStringParam(4, "x");
    event.SetBoolParam(1, true);
    // One index past the end and one below zero; had either been stored, the final count would be
    // above 6.
    event.SetIntParam(5, 1);
    event.SetIntParam(-1, 1);

    EXPECT_EQ(*event.FindParameter("generic_int_2"), JsonValue(7));
    EXPECT_EQ(*event.FindParameter("generic_float_0"), JsonValue(0.5f));
    EXPECT_EQ(*event.FindParameter("generic_string_4"), JsonValue("x"));
    EXPECT_EQ(*event.FindParameter("generic_bool_1"), JsonValue(true));
    // The level and stage it was made with, and the four above.
    EXPECT_EQ(event.GetParameters().size(), 6u);
}

TEST(GenericEvent, TheFirstNameIsAlsoTheJoinKey)
{
    GenericEvent event;
    event.SetEventName("shop_cosmetic");
    event.SetEventName("renamed");
    EXPECT_EQ(event.GetEventName(), "renamed");
    EXPECT_EQ(event.GetJoinKey(), "shop_cosmetic");
}
