/*
 * Stores vectors of a reflected record through the save store and reads them back. Competitor
 * names its fields in Reflect, and the store uses those names as the JSON members of each element.
 * The tests cover a save with a restart, texts written by hand in the stored form, and a list that
 * cannot be written.
 */
#include "StoreFixture.h"

#include "engine/content/TypeRegistry.h"

#include <limits>

using store_test::ProjectBucket;
using store_test::StoreTest;

namespace {

struct Competitor
{
    // The initial values double as the defaults for fields that a stored element lacks. The names
    // given to Field are the stored names, so changing one makes existing saves read the default
    // for it.
    std::string m_competitorName;
    int32_t m_tournamentBadgeID = -1;
    float m_rating = 1.0f;
    static void Reflect(engine::TypeBuilder<Competitor>& type)
    {
        type.Field("m_competitorName", &Competitor::m_competitorName);
        type.Field("m_tournamentBadgeID", &Competitor::m_tournamentBadgeID);
        type.Field("m_rating", &Competitor::m_rating);
    }
};

} // namespace

ENGINE_REGISTER_RECORD(Competitor, "RecordListTest::Competitor");

using RecordList = StoreTest;

TEST_F(RecordList, ListsOfRecordsSurviveASaveAndRestart)
{
    Start();
    const std::vector<Competitor> field = {{"Aiden", 2, 0.5f}, {"Alex", -1, 1.0f}};
    ASSERT_TRUE(store->SetList(ProjectBucket::UNLOCKED_ITEMS, "_field", field));
    ASSERT_TRUE(store->Save());
    Restart();

    const std::vector<Competitor> back = store->GetList<Competitor>(ProjectBucket::UNLOCKED_ITEMS, "_field");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].m_competitorName, "Aiden");
    EXPECT_EQ(back[0].m_tournamentBadgeID, 2);
    EXPECT_EQ(back[0].m_rating, 0.5f);
    EXPECT_EQ(back[1].m_competitorName, "Alex");
    EXPECT_EQ(back[1].m_tournamentBadgeID, -1);
}

TEST_F(RecordList, StoredElementsReadByNameWithDefaultsAndABadElementEmptiesTheList)
{
    struct Case
    {
        const char* name;
        const char* stored;
        size_t expectedCount;
    };
    // The second row's first element is fine on its own, yet it is not returned either: a list is
    // read whole or not at all.
    const Case cases[] = {
        {"an older record without a field, and an unknown member",
         R"({"savedList":[{"m_competitorName":"Old","m_retired":true}]})", 1},
        {"an element of the wrong kind",
         R"({"savedList":[{"m_competitorName":"A"},{"m_tournamentBadgeID":"x"}]})", 0},
        {"not a record", R"({"savedList":[3]})", 0},
    };
    Start();
    for (const Case& c : cases)
    {
        // Puts the text in the place where GetList looks for the output of SetList, so saves from
        // other versions can be imitated.
        ASSERT_TRUE(store->SetString(ProjectBucket::UNLOCKED_ITEMS, "_field", c.stored));
        const std::vector<Competitor> read =
            store->GetList<Competitor>(ProjectBucket::UNLOCKED_ITEMS, "_field");
        ASSERT_EQ(read.size(), c.expectedCount) << c.name;
        if (c.expectedCount == 1)
        {
            EXPECT_EQ(read[0].m_competitorName, "Old");
            EXPECT_EQ(read[0].m_tournamentBadgeID, -1);
            EXPECT_EQ(read[0].m_rating, 1.0f);
        }
    }
}

TEST_F(RecordList, ARecordThatCannotBeWrittenKeepsThePreviousList)
{
    Start();
    ASSERT_TRUE(
        store->SetList(ProjectBucket::UNLOCKED_ITEMS, "", std::vector<Competitor>{{"Kept", 1, 1.0f}}));
    // NaN has no JSON text, so the list is refused before the stored one is replaced.
    const std::vector<Competitor> broken = {{"Bad", 0, std::numeric_limits<float>::quiet_NaN()}};
    EXPECT_FALSE(store->SetList(ProjectBucket::UNLOCKED_ITEMS, "", broken));
    const std::vector<Competitor> read = store->GetList<Competitor>(ProjectBucket::UNLOCKED_ITEMS);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].m_competitorName, "Kept");
}
