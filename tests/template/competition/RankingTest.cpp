/*
 * Tests how players are ranked and how that ranking reaches the screen. Points are changed on
 * RankedPlayer components, a world step lets the manager sort and announce, and the tests then
 * read positions, names in order or the texts of the cells. The fixture holds the world and builds
 * players and cells in the shape the ranking components need, without stepping, so that a test can
 * make several changes and have them handled in one frame. The comparison functions are static and
 * are also tested directly, with no step.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/competition/RankedPlayer.h"
#include "template/competition/RankingCell.h"
#include "template/competition/RankingManager.h"
#include "template/competition/RankingWidget.h"
#include "template/competition/RealTimeRankingWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using VQGameplay::RankedPlayer;
using VQGameplay::RankingCell;
using VQGameplay::RankingManager;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class RankingTest : public ::testing::Test
{
protected:
    // The event is static and outlives the test's world. A handler such as the counting lambda
    // below captures a local by reference, so if it stayed subscribed, a later test would call it
    // with a dangling reference.
    void TearDown() override { RankingManager::RankingChanged.Clear(); }

    // Adds a player without stepping the world, so the new order shows only after the caller's
    // next Step. The returned pointer belongs to the world and is not to be deleted.
    RankedPlayer* Player(const std::string& name, int points, bool isPlayer = false)
    {
        RankedPlayer* player = engine::GameObject::Create(name)->AddComponent<RankedPlayer>();
        player->Init(name, isPlayer);
        player->SetPoints(points);
        return player;
    }
    std::vector<std::string> Order() const
    {
        std::vector<std::string> names;
        for (RankedPlayer* player : RankingManager::Instance()->SortedPlayers())
        {
            names.push_back(player->Name());
        }
        return names;
    }
    // Builds a cell with all the children it writes to. The child names matter, because TextOf and
    // the colour checks find the children by name. The order in which C++ evaluates the arguments
    // is unspecified, so the children may be created in a different order from the one written
    // here; nothing should look them up by index.
    RankingCell* Cell(const std::string& name)
    {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        RankingCell* cell = go->AddComponent<RankingCell>();
        cell->SetTexts(engine::GameObject::Create("Name", go->transform())->AddComponent<engine::Text>(),
                       engine::GameObject::Create("Points", go->transform())->AddComponent<engine::Text>(),
                       engine::GameObject::Create("Position", go->transform())->AddComponent<engine::Text>());
        cell->SetImages(
            engine::GameObject::Create("Background", go->transform())->AddComponent<engine::Image>(),
            engine::GameObject::Create("Icon", go->transform())->AddComponent<engine::Image>());
        return cell;
    }
    // The child must be one of the three text children made by Cell(). The chain checks neither
    // for a missing child nor for a missing Text component.
    static std::string TextOf(RankingCell* cell, const char* child)
    {
        return cell->transform()->Find(child)->gameObject()->GetComponent<engine::Text>()->text();
    }

    // A member, so it exists before the test body creates its first object. GoogleTest builds a
    // new fixture for each test, so players do not carry over.
    engine::World world;
};

} // namespace

TEST_F(RankingTest, MorePointsFirstThenTheLocalPlayerThenNamesInReverse)
{
    // The players are added in a different order from the expected one, so creation order alone
    // cannot pass the test.
    Player("Bella", 10);
    Player("Anna", 10);
    Player("Me", 10, true);
    Player("Zed", 3);
    Player("Cara", 20);
    world.Step(FRAME);
    // Cara leads with 20 and Zed ends with 3. Of the three with 10 points, the local player comes
    // first, then Bella before Anna, since equal points put the later name first.
    EXPECT_EQ(Order(), (std::vector<std::string>{"Cara", "Me", "Bella", "Anna", "Zed"}));
}

TEST_F(RankingTest, TheOrderIsAStrictWeakOrderingWhateverTheFlags)
{
    // Equal points, flags and names in every combination: the fault was an order that said both
    // "x before y" and "y before x" when both players were local.
    std::vector<RankedPlayer*> players;
    // Six names with both flags give 12 players. "alex" is listed twice, so some pairs are
    // different players that compare as equal.
    for (const char* name : {"alex", "Alex", "ALEX", "bob", "Bob", "alex"})
    {
        for (bool local : {false, true})
        {
            players.push_back(Player(name, 5, local));
        }
    }
    for (RankedPlayer* x : players)
    {
        EXPECT_EQ(RankingManager::Compare(*x, *x), 0);
        for (RankedPlayer* y : players)
        {
            const int xy = RankingManager::Compare(*x, *y);
            const int yx = RankingManager::Compare(*y, *x);
            // If x is before y, y must be after x. The loops also visit the pair the other way
            // round, which covers the opposite sign, and for a tie both sides are false.
            EXPECT_EQ(xy<0, yx> 0) << x->Name() << " " << y->Name();
            for (RankedPlayer* z : players)
            {
                // The order must carry over: x before y and y before z means x before z. std::sort
                // has undefined behaviour with a comparison that breaks this.
                if (xy < 0 && RankingManager::Compare(*y, *z) < 0)
                {
                    EXPECT_LT(RankingManager::Compare(*x, *z), 0);
                }
            }
        }
    }
    std::shuffle(players.begin(), players.end(), std::mt19937(3));
    world.Step(FRAME);
    const std::vector<RankedPlayer*> sorted = RankingManager::Instance()->SortedPlayers();
    // Equal neighbours pass, because the lambda is true only for a strictly smaller player. The
    // two "alex" players with the same flag may therefore stand in either order.
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [](RankedPlayer* a, RankedPlayer* b) {
        return RankingManager::Compare(*a, *b) < 0;
    }));
}

TEST_F(RankingTest, NamesCompareCaseFoldedThenByBytes)
{
    struct Case
    {
        const char* a;
        const char* b;
        int expected;
    };
    // Plain byte order would get two of these wrong: "alex" against "Bob", and "Zed" against
    // "zebra", as capitals have smaller codes than small letters. Folded, 'a' is before 'b' and
    // 'd' is after 'b'. "Alex" and "alex" fold to the same text, so the bytes decide and the
    // capital comes first. A prefix such as "al" sorts before the longer name.
    const Case cases[] = {{"alex", "Bob", -1}, {"Bob", "alex", 1}, {"Alex", "alex", -1},
                          {"alex", "alex", 0}, {"al", "alex", -1}, {"Zed", "zebra", 1}};
    for (const Case& c : cases)
    {
        // The result is compared with -1, 0 or 1 exactly, so a function that returned just some
        // negative or positive number would fail.
        EXPECT_EQ(RankingManager::CompareNames(c.a, c.b), c.expected) << c.a << " " << c.b;
    }
}

TEST_F(RankingTest, ManyChangesInOneFrameSortAndAnnounceOnce)
{
    RankedPlayer* a = Player("A", 0);
    RankedPlayer* b = Player("B", 0);
    RankedPlayer* c = Player("C", 0);
    int announcements = 0;
    RankingManager::RankingChanged.Add(this, [&] { ++announcements; });
    world.Step(FRAME);
    // The step above ranked the three new players and may have announced that, so the count starts
    // again here.
    announcements = 0;

    a->AddPoints(1);
    b->AddPoints(5);
    c->AddPoints(3);
    world.Step(FRAME);
    EXPECT_EQ(announcements, 1);
    // Positions start at 0: B has 5 points, C has 3 and A has 1.
    EXPECT_EQ(b->GetPosition(), 0);
    EXPECT_EQ(c->GetPosition(), 1);
    // A step in which nothing was marked as changed must not announce again.
    world.Step(FRAME);
    EXPECT_EQ(announcements, 1);

    // Reset alone does not re-sort; the next marked change does.
    b->Reset();
    world.Step(FRAME);
    EXPECT_EQ(announcements, 1);
    // The position is the one stored by the last sort, so it stays 0 although the player was
    // reset.
    EXPECT_EQ(b->GetPosition(), 0);
    // Adding 0 leaves the total alone but still marks the ranking as changed, which is what brings
    // on the next sort.
    a->AddPoints(0);
    world.Step(FRAME);
    EXPECT_EQ(announcements, 2);
    // C has 3 points and A has 1. The reset finally counts and puts B last.
    EXPECT_EQ(Order(), (std::vector<std::string>{"C", "A", "B"}));
}

TEST_F(RankingTest, ADestroyedPlayerLeavesAndTeardownCreatesNoManager)
{
    RankedPlayer* a = Player("A", 1);
    Player("B", 2);
    world.Step(FRAME);
    engine::Object::Destroy(a->gameObject());
    // Destroy takes effect during the step, so the order is read after it.
    world.Step(FRAME);
    EXPECT_EQ(Order(), (std::vector<std::string>{"B"}));

    engine::Object::Destroy(RankingManager::Instance()->gameObject());
    world.Step(FRAME);
    ASSERT_FALSE(RankingManager::Exist());
    RankedPlayer* orphan = engine::GameObject::Create("Orphan")->AddComponent<RankedPlayer>();
    // A manager exists again by now, made by the new player or by this Instance() call. It has to
    // go, so that the orphan is left without one.
    engine::Object::Destroy(RankingManager::Instance()->gameObject());
    world.Step(FRAME);
    // Without a manager the player is unranked, and its destruction does not make a new manager.
    EXPECT_EQ(orphan->GetPosition(), -1);
    engine::Object::Destroy(orphan->gameObject());
    world.Step(FRAME);
    // Exist() can be asked without bringing a manager into being, which a call to Instance() could
    // do.
    EXPECT_FALSE(RankingManager::Exist());
}

TEST_F(RankingTest, ACellShowsNamePointsPositionAndColours)
{
    RankedPlayer* me = Player("Me", 120, true);
    RankingCell* cell = Cell("Cell");
    cell->SetColorLocalPlayerDifferent(true);
    cell->SetFontSizeChangePerPosition(2);
    // The cell is filled directly, without a step or a manager. The position passed is counted
    // from 0 and shown from 1, so 1 reads as "2".
    cell->Init(*me, 1);
    EXPECT_EQ(TextOf(cell, "Name"), "Me");
    EXPECT_EQ(TextOf(cell, "Points"), "120pts");
    EXPECT_EQ(TextOf(cell, "Position"), "2");
    const auto* name = cell->transform()->Find("Name")->gameObject()->GetComponent<engine::Text>();
    // The size shrinks by the set 2 for each place below the first: position 1 gives 1 * 2 = 2
    // less.
    EXPECT_EQ(name->resizeTextMaxSize(), name->fontSize() - 2);
    EXPECT_EQ(name->color(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    const auto* icon = cell->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>();
    EXPECT_EQ(icon->color(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f)); // second place
    // The same cell is filled again, so Init must replace the icon colour left by the earlier
    // position. The first place and position 5 each have their own colour.
    cell->Init(*me, 0);
    EXPECT_EQ(icon->color(), engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    cell->Init(*me, 5);
    EXPECT_EQ(icon->color(), engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(RankingTest, TheRealTimeWidgetShowsTheTopAndTheLocalPlayerBelowIt)
{
    for (int i = 0; i < 5; ++i)
    {
        // The points run from 100 down to 96, so the local player with 1 point comes sixth,
        // outside the four top rows.
        Player("AI" + std::to_string(i), 100 - i);
    }
    RankedPlayer* me = Player("Me", 1, true);
    std::vector<RankingCell*> top;
    for (int i = 0; i < 4; ++i)
    {
        top.push_back(Cell("Top" + std::to_string(i)));
    }
    RankingCell* extra = Cell("Extra");
    auto* widget = engine::GameObject::Create("Widget")->AddComponent<VQGameplay::RealTimeRankingWidget>();
    widget->SetElements(top, extra);
    world.Step(FRAME);

    EXPECT_TRUE(extra->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(extra, "Name"), "Me");
    EXPECT_EQ(TextOf(extra, "Position"), "6");
    EXPECT_EQ(TextOf(top[0], "Name"), "AI0");

    // The local player now takes the first row, so the extra row would show the same player twice
    // and is hidden.
    me->SetPoints(1000);
    world.Step(FRAME);
    EXPECT_EQ(TextOf(top[0], "Name"), "Me");
    EXPECT_FALSE(extra->gameObject()->activeSelf());

    // No local player ranked at all: the extra row hides instead of showing stale text.
    me->Init("Me", false);
    // Changes no total, but marks the ranking as changed, so the step sorts and announces after
    // the local flag was taken away.
    me->AddPoints(0);
    world.Step(FRAME);
    EXPECT_FALSE(extra->gameObject()->activeSelf());
}

TEST_F(RankingTest, RowsBeyondThePlayersAreHidden)
{
    Player("A", 3);
    Player("B", 2);
    Player("C", 1);
    std::vector<RankingCell*> cells;
    for (int i = 0; i < 6; ++i)
    {
        cells.push_back(Cell("Row" + std::to_string(i)));
    }
    auto* widget = engine::GameObject::Create("Widget")->AddComponent<VQGameplay::RealTimeRankingWidget>();
    // No extra cell is passed here; the widget must also work with top rows alone.
    widget->SetElements(cells);
    world.Step(FRAME);
    // Three players fill rows 0 to 2, and rows 3 to 5 have nobody to show.
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(cells[i]->gameObject()->activeSelf(), i < 3) << i;
    }
}

TEST_F(RankingTest, TheFullTableIsBuiltOnceInRankingOrder)
{
    Player("A", 1);
    Player("B", 3);
    // The players are ranked before the widget exists, because the table takes the order as it
    // stands when it is built.
    world.Step(FRAME);
    RankingCell* model = Cell("Model");
    model->gameObject()->SetActive(false);
    engine::GameObject* layout = engine::GameObject::Create("Layout");
    auto* widget = layout->AddComponent<VQGameplay::RankingWidget>();
    widget->SetCellModel(model);
    widget->SetLayout(layout->AddComponent<engine::RectTransform>());
    world.Step(FRAME);
    // Stops the test here on a wrong size, as the next lines index both cells.
    ASSERT_EQ(widget->cells().size(), 2u);
    EXPECT_EQ(TextOf(widget->cells()[0].Get(), "Name"), "B");
    EXPECT_EQ(TextOf(widget->cells()[1].Get(), "Position"), "2");
    Player("C", 9);
    world.Step(FRAME);
    // C would lead with 9 points, yet the finished table keeps its two rows.
    EXPECT_EQ(widget->cells().size(), 2u);
}
