/*
 * Checks the life of a pop-up from showing to destruction, and the static count of active ones
 * that goes with it. ShowPopup places an instance of a model on the core canvas, counts it and
 * announces it. Close plays the outro if there is one, then runs the callback and destroys the
 * object. The system back button closes a pop-up only when it is the single one and not already
 * closing. The count has to return to zero however a pop-up ends, so the fixture checks it around
 * every test.
 */
#include "template/scenes/PopUpBase.h"

#include "PopUpWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "services/core/CoreEvents.h"
#include "services/facade/GantryCoreAccess.h"

using VQCore::Events::CoreEvents;
using VQCore::UI::PopUpBase;
using namespace economy_test;
using namespace popup_test;

namespace {

class PopUpBaseTest : public EconomyWorld
{
protected:
    void SetUp() override
    {
        EconomyWorld::SetUp();
        // The count is static, so one left over from an earlier test would show up here and not as
        // a puzzling failure later.
        ASSERT_EQ(PopUpBase::NumPopupsActive(), 0);
    }
    void TearDown() override
    {
        EconomyWorld::TearDown();
        EXPECT_EQ(PopUpBase::NumPopupsActive(), 0) << "every pop-up uncounted when its world ends";
    }

    // Returns null when nothing could be shown. Tests that outlast the pop-up keep the result in a
    // Ref, which turns false on destruction.
    PopUpBase* Show(engine::GameObject* model, PopUpBase::Callback closed = {})
    {
        return PopUpBase::ShowPopup<PopUpBase>(model, std::move(closed));
    }
};

TEST_F(PopUpBaseTest, IsPlacedLastOnTheCoreCanvasAndCounted)
{
    engine::Canvas* canvas = Gantry::Core()->GetCanvas();
    // Takes sibling index 0, so that index 1 shows the pop-up was added last and not merely placed
    // on an empty canvas.
    engine::GameObject::Create("Other", canvas->transform());
    PopUpBase* popup = Show(PopUpModel<PopUpBase>("PopUp"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform()->parent(), canvas->transform());
    EXPECT_EQ(popup->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    EXPECT_TRUE(PopUpBase::IsTherePopupActive());
}

TEST_F(PopUpBaseTest, ClosingWithoutOutroIsImmediate)
{
    int closed = 0;
    engine::Ref<PopUpBase> popup = Show(PopUpModel<PopUpBase>("PopUp"), [&] { ++closed; });
    popup->Close(false);
    // Without an outro the callback runs inside Close, while the object itself is gone only after
    // the next frame.
    EXPECT_EQ(closed, 1);
    Step();
    EXPECT_FALSE(popup);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    // The argument of Close decides whether the button sound plays; with false it stays silent.
    EXPECT_EQ(Played("ButtonNegative"), 0);
}

TEST_F(PopUpBaseTest, ClosesAfterItsOutroAndOnlyOnce)
{
    int closed = 0;
    engine::Ref<PopUpBase> popup =
        Show(PopUpModel<PopUpBase>("PopUp", {{"Intro", 0.25f}, {"Outro", 0.5f}}), [&] { ++closed; });
    popup->Close(true);
    // The second call falls into the outro and has to be ignored: one sound and one callback are
    // expected.
    popup->Close(true);
    StepSeconds(0.25f);
    EXPECT_TRUE(popup) << "the outro still plays";
    EXPECT_EQ(closed, 0);
    // 0.75 seconds in all, past the end of the 0.5 second outro.
    StepSeconds(0.5f);
    EXPECT_FALSE(popup);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Played("ButtonNegative"), 1);
}

TEST_F(PopUpBaseTest, APopUpOnItsWayOutTakesNoMorePresses)
{
    engine::Ref<PopUpBase> popup = Show(PopUpModel<PopUpBase>("PopUp", {{"Intro", 0.25f}, {"Outro", 0.5f}}));
    // Added after the pop-up was shown, and Close still has to reach it. Presses are blocked from
    // the moment of closing, not from the end of the outro.
    auto* group = popup->gameObject()->AddComponent<engine::CanvasGroup>();
    ASSERT_TRUE(engine::CanvasGroup::AllowsRaycasts(popup->gameObject()));
    popup->Close(false);
    EXPECT_TRUE(popup) << "the outro still plays";
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_FALSE(engine::CanvasGroup::AllowsRaycasts(popup->gameObject()));
}

TEST_F(PopUpBaseTest, TheBackButtonClosesOnlyASinglePopUp)
{
    engine::Ref<PopUpBase> first = Show(PopUpModel<PopUpBase>("First"));
    engine::Ref<PopUpBase> second = Show(PopUpModel<PopUpBase>("Second"));
    CoreEvents::SendSystemBackPressed();
    Step();
    // With two showing, the press closes neither, not even the one on top.
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(Played("ButtonNegative"), 0);

    second->Close(false);
    Step();
    ASSERT_EQ(PopUpBase::NumPopupsActive(), 1);
    CoreEvents::SendSystemBackPressed();
    Step();
    EXPECT_FALSE(first);
    // A close by the back button does play the sound, unlike Close(false) above, so the single
    // count belongs to this press.
    EXPECT_EQ(Played("ButtonNegative"), 1);
}

TEST_F(PopUpBaseTest, AClosingPopUpNoLongerAnswersTheBackButton)
{
    int closed = 0;
    engine::Ref<PopUpBase> popup = Show(PopUpModel<PopUpBase>("PopUp", {{"Outro", 1.0f}}), [&] { ++closed; });
    popup->Close(false);
    CoreEvents::SendSystemBackPressed();
    // Past the one second outro, so a second close caused by the back button would have had time
    // to show in the count.
    StepSeconds(1.25f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Played("ButtonNegative"), 0);
}

TEST_F(PopUpBaseTest, AnnouncesShownAndClosed)
{
    std::vector<std::string> heard;
    CoreEvents::PopupShown.Add(
        this, [&](engine::Component* c) { heard.push_back("shown " + c->gameObject()->name()); });
    CoreEvents::PopupClosed.Add(this, [&](engine::Component* c) { heard.push_back("closed"); });
    PopUpBase* popup = Show(PopUpModel<PopUpBase>("PopUp"));
    popup->Close(false);
    Step();
    // Removed before the assertion below, which returns from the test when it fails. The events
    // are static and would keep handlers that refer to a dead vector.
    CoreEvents::PopupShown.RemoveAll(this);
    CoreEvents::PopupClosed.RemoveAll(this);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], "closed");
}

TEST_F(PopUpBaseTest, WithoutACanvasNothingIsShownOrCounted)
{
    // The model is made first, so that the canvas is the only thing lacking when the pop-up is
    // asked for.
    engine::GameObject* model = PopUpModel<PopUpBase>("PopUp");
    engine::Object::Destroy(Gantry::Core()->GetCanvas()->gameObject());
    Step();
    EXPECT_EQ(Show(model), nullptr);
    Step();
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUpBaseTest, ATemplateWithoutThePopUpIsDiscarded)
{
    engine::GameObject* model = engine::GameObject::Create("NotAPopUp");
    EXPECT_EQ(Show(model), nullptr);
    Step();
    // An instance without the pop-up component must not stay behind on the canvas.
    EXPECT_EQ(Gantry::Core()->GetCanvas()->transform()->childCount(), 0);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUpBaseTest, DestroyedAnyOtherWayItIsUncounted)
{
    PopUpBase* popup = Show(PopUpModel<PopUpBase>("PopUp"));
    // Goes around Close, so the count has to be corrected by the destruction itself.
    engine::Object::Destroy(popup->gameObject());
    Step();
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    // Nothing is left to compare here: the press must simply not reach the destroyed pop-up.
    CoreEvents::SendSystemBackPressed();
}

} // namespace
