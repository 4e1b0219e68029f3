/*
 * Tests a name source with two lists, general and restricted, that share a single draw position.
 * Each draw reads the entry at that position in the chosen list, wrapping by the list's size, and
 * moves the position on by one, so draws from one list shift what the other gives next. Names can
 * be added to both lists or to the general one alone, and shuffling reorders the lists through the
 * engine's random sequence. The state is static, which is why tests start from the built-in lists.
 */
#include "template/competition/RandomAINameManager.h"

#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <set>

using VQGameplay::RandomAINameManager;

namespace {

// Resets on both sides, so that neither an earlier test nor this one leaves changed lists or a
// moved position behind.
class RandomAINameManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { RandomAINameManager::ResetToBuiltIn(); }
    void TearDown() override { RandomAINameManager::ResetToBuiltIn(); }
};

} // namespace

TEST_F(RandomAINameManagerTest, TheBuiltInListsHaveTheirShape)
{
    const auto& general = RandomAINameManager::nameList();
    const auto& restricted = RandomAINameManager::nameListRestricted();
    EXPECT_EQ(general.size(), 455u);
    // The lists repeat some names: 455 entries hold 386 different ones.
    EXPECT_EQ(std::set<std::string>(general.begin(), general.end()).size(), 386u);
    EXPECT_EQ(restricted.size(), 271u);
    const std::set<std::string> restrictedDistinct(restricted.begin(), restricted.end());
    EXPECT_EQ(restrictedDistinct.size(), 270u);
    // About a hundred gamer tags that the general list does not hold.
    const std::set<std::string> generalDistinct(general.begin(), general.end());
    int onlyRestricted = 0;
    // Walks the distinct set, so the name that appears twice in the restricted list is counted
    // once at most.
    for (const std::string& name : restrictedDistinct)
    {
        onlyRestricted += generalDistinct.count(name) == 0 ? 1 : 0;
    }
    EXPECT_EQ(onlyRestricted, 100);
}

TEST_F(RandomAINameManagerTest, DrawsWalkTheListInOrderAndWrap)
{
    EXPECT_EQ(RandomAINameManager::GetRandomName(), "Aiden");
    EXPECT_EQ(RandomAINameManager::GetRandomName(), "Alex");
    EXPECT_EQ(RandomAINameManager::GetRandomName(), "Alexander");
    // Three names are drawn already; draws 4 to 455 use up the rest of the list.
    for (int draw = 4; draw <= 455; ++draw)
    {
        RandomAINameManager::GetRandomName();
    }
    // The 456th draw starts the list again.
    EXPECT_EQ(RandomAINameManager::GetRandomName(), "Aiden");
}

TEST_F(RandomAINameManagerTest, APositionBeyondTheRestrictedListReadsModuloItsSize)
{
    for (int draw = 0; draw < 300; ++draw)
    {
        RandomAINameManager::GetRandomName();
    }
    // Position 300 in a list of 271 reads entry 29.
    const std::string expected = RandomAINameManager::nameListRestricted()[29];
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), expected);
    // The wrapped position is what gets stored, so it reads 29 + 1 = 30 and not 301.
    EXPECT_EQ(RandomAINameManager::currentIndex(), 30);
}

TEST_F(RandomAINameManagerTest, AnEmptyListGivesAnEmptyName)
{
    RandomAINameManager::ClearNonRestriced();
    RandomAINameManager::ClearRestricted();
    EXPECT_EQ(RandomAINameManager::GetRandomName(), "");
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), "");
    RandomAINameManager::AddName("Solo", false);
    EXPECT_EQ(RandomAINameManager::GetRandomName(), "Solo");
    // With one entry, each draw wraps back to it.
    EXPECT_EQ(RandomAINameManager::GetRandomName(), "Solo");
    // The false flag kept Solo out of the restricted list, which is still empty.
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), "");
}

TEST_F(RandomAINameManagerTest, ANameAddedForGeneralUseOnlyNeverComesFromTheRestrictedList)
{
    RandomAINameManager::AddName("Zed", false);
    RandomAINameManager::AddNames({"Yul", "Yan"});
    std::set<std::string> general;
    std::set<std::string> restricted;
    // One position serves both lists, so each is walked through on its own.
    for (int draw = 0; draw < 458; ++draw)
    {
        general.insert(RandomAINameManager::GetRandomName());
    }
    // The restricted list gained just Yul and Yan, making 273. A full round visits each entry
    // wherever the position starts.
    for (int draw = 0; draw < 273; ++draw)
    {
        restricted.insert(RandomAINameManager::GetRandomNameRestricted());
    }
    EXPECT_EQ(general.count("Zed"), 1u);
    EXPECT_EQ(general.count("Yan"), 1u);
    EXPECT_EQ(restricted.count("Zed"), 0u);
    EXPECT_EQ(RandomAINameManager::nameListRestricted().back(), "Yan");
}

TEST_F(RandomAINameManagerTest, ASeededShuffleIsReproducibleAndAnUnseededOneDoesNotReseed)
{
    RandomAINameManager::ShuffleList(42);
    const std::vector<std::string> first = RandomAINameManager::nameList();
    const std::vector<std::string> firstRestricted = RandomAINameManager::nameListRestricted();
    // The comma operator resets first and then yields the built-in list. Taking copies above keeps
    // the shuffled order through that reset, which also gives the second shuffle the same starting
    // order; without it the same seed would lead elsewhere.
    EXPECT_NE(first, (RandomAINameManager::ResetToBuiltIn(), RandomAINameManager::nameList()));

    RandomAINameManager::ShuffleList(42);
    EXPECT_EQ(RandomAINameManager::nameList(), first);
    EXPECT_EQ(RandomAINameManager::nameListRestricted(), firstRestricted);

    // Without a seed the shuffle continues the global sequence instead of restarting it.
    engine::Random::InitState(7);
    RandomAINameManager::ResetToBuiltIn();
    RandomAINameManager::ShuffleList();
    const std::vector<std::string> unseeded = RandomAINameManager::nameList();
    engine::Random::InitState(7);
    RandomAINameManager::ResetToBuiltIn();
    RandomAINameManager::ShuffleList(7);
    // Equal results show that the unseeded shuffle used the sequence set by InitState(7) as it
    // stood.
    EXPECT_EQ(RandomAINameManager::nameList(), unseeded);
    // Multisets keep repeated names, so a shuffle that lost or doubled one would be noticed where
    // a plain set could hide it.
    EXPECT_EQ(std::multiset<std::string>(unseeded.begin(), unseeded.end()),
              (RandomAINameManager::ResetToBuiltIn(),
               std::multiset<std::string>(RandomAINameManager::nameList().begin(),
                                          RandomAINameManager::nameList().end())));
}
