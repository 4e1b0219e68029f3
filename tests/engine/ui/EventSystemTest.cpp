/*
 * Injects pointer input and checks which objects receive which callbacks, and in what order. The
 * fixture lays a canvas over a prop that the pointer fallback returns for every position, so a
 * press that no UI element catches shows up on the prop. Recorders on the prop and the elements
 * append to one shared log, which the tests compare with an expected sequence. Input has to be
 * followed by a Step before the log is read. Elements are placed in canvas units from the centre,
 * while input is in screen pixels: canvas point p is pixel (800, 450) + 2p.
 */
#include "engine/ui/EventSystem.h"

#include "UiTestHelpers.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using uitest::PointerRecorder;

namespace {

using EventLog = std::vector<std::string>;

// Counts raw primary-pointer presses as gameplay code sees them in Update.
class RawPressWatcher : public Behaviour
{
public:
    void Update() override
    {
        // True only in the frame of the press, so a Tap, which spans two frames, adds one.
        if (Input::GetMouseButtonDown(0))
            ++m_presses;
    }
    int m_presses = 0;
};

// A canvas over a scene with one prop that the fallback finds anywhere on
// screen, as a camera ray would.
class EventSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_canvas = m_ui.MakeCanvas();
        m_prop = GameObject::Create("Prop");
        m_prop->AddComponent<PointerRecorder>(&m_log, "prop");
        // The position is ignored, and m_prop is read through the fixture at each call.
        events().SetPointerFallback([this](const Vector2&) { return m_prop; });
    }

    EventSystem& events() { return m_ui.world.System<EventSystem>(); }

    // A recorder on an image; size in canvas units (pixels are twice that).
    GameObject* Element(const std::string& name, Component* parent, Vector2 position = {0, 0},
                        Vector2 size = {100, 100})
    {
        Image* image = m_ui.MakeImage(name, parent, position, size);
        image->gameObject()->AddComponent<PointerRecorder>(&m_log, name);
        return image->gameObject();
    }

    // The log without hover events, and without drag events unless asked.
    EventLog Presses(bool withDrags = false) const
    {
        EventLog out;
        std::copy_if(m_log.begin(), m_log.end(), std::back_inserter(out), [&](const std::string& line) {
            // Hover events are matched with their dot at the end of the line. "Drag" below is
            // searched for in the whole line, label included, so an element name must not contain
            // it.
            const bool hover = line.ends_with(".Enter") || line.ends_with(".Exit");
            const bool drag = line.find("Drag") != std::string::npos;
            return !hover && (withDrags || !drag);
        });
        return out;
    }

    uitest::UiWorld m_ui;
    Canvas* m_canvas = nullptr;
    GameObject* m_prop = nullptr;
    // Recorders hold this vector's address. Sharing one log is what makes the order of events
    // across different objects testable.
    EventLog m_log;
};

struct ClickCounter
{
    void OnClick() { ++clicks; }
    int clicks = 0;
};

} // namespace

TEST_F(EventSystemTest, AButtonPressOverAPropIsConsumedByTheButton)
{
    // 100 x 50 units cover pixels (700..900, 400..500), so the tap at (800, 450) hits the button
    // and the one at (100, 100) misses it.
    Image* image = m_ui.MakeImage("Play", m_canvas, {0, 0}, {100, 50});
    auto* button = image->gameObject()->AddComponent<Button>();
    ClickCounter counter;
    button->onClick.Add(&counter, &ClickCounter::OnClick);
    auto* watcher = GameObject::Create("Watcher")->AddComponent<RawPressWatcher>();

    m_ui.Tap(800, 450);
    EXPECT_EQ(1, counter.clicks);
    // The prop lies under the button too, yet it gets no event at all, not even a hover.
    EXPECT_TRUE(m_log.empty());
    // Raw input still saw the press.
    EXPECT_EQ(1, watcher->m_presses);

    // Off the button, the prop under the pointer takes the press.
    m_ui.Tap(100, 100);
    EXPECT_EQ(1, counter.clicks);
    // Hover brackets the press: Enter comes before the down, and Exit follows the release.
    EXPECT_EQ((EventLog{"prop.Enter", "prop.Down", "prop.Up", "prop.Click", "prop.Exit"}), m_log);
    EXPECT_EQ(2, watcher->m_presses);
}

TEST_F(EventSystemTest, PointerUpReachesTheElementThatTookTheDownWherever)
{
    Element("A", m_canvas, {-100, 0});
    Element("B", m_canvas, {100, 0});
    // A is at pixels (500..700, 350..550), B at (900..1100, 350..550).
    m_ui.Down(600, 450);
    m_ui.Step();
    // 400 pixels in one step is past the 10 pixel drag threshold, so BeginDrag and Drag arrive in
    // the same frame, after the hover change. Both go to A, although B is under the pointer by
    // then.
    m_ui.Move(1000, 450);
    m_ui.Step();
    m_ui.Up(1000, 450);
    m_ui.Step();
    // No click: it was released over another element.
    EXPECT_EQ((EventLog{"A.Down", "A.Up"}), Presses());
    // The move was also a drag of A (it handles drags).
    EXPECT_EQ((EventLog{"A.Enter", "A.Down", "A.Exit", "B.Enter", "A.BeginDrag", "A.Drag", "A.Up",
                        "A.EndDrag", "B.Exit"}),
              m_log);

    // Released over empty space (the prop) after a press on A: A still gets the up.
    m_log.clear();
    m_ui.Down(600, 450);
    // Injected in the same frame as the down; the up is still matched to the element that took
    // that down.
    m_ui.Up(1500, 850);
    m_ui.Step();
    EXPECT_EQ((EventLog{"A.Down", "A.Up"}), Presses());
}

TEST_F(EventSystemTest, ReleasingOverAChildOfThePressedElementClicks)
{
    // The card covers x 600..1000 in pixels. The label, 50 x 20 units, covers only 750..850, so x
    // = 700 is on the card alone.
    GameObject* card = Element("Card", m_canvas, {0, 0}, {200, 100});
    // The label is a raycast target with no handlers of its own.
    auto* label = GameObject::Create("Label", card->transform())->AddComponent<Text>();
    label->GetComponent<RectTransform>()->SetSizeDelta({50, 20});

    m_ui.Down(700, 450); // on the card, beside the label
    m_ui.Step();
    m_ui.Up(800, 450); // on the label
    m_ui.Step();
    // The label has no handler, so a release on it resolves to the card above it in the hierarchy.
    // That is the element which took the down, hence the click.
    EXPECT_EQ((EventLog{"Card.Down", "Card.Up", "Card.Click"}), Presses());
    // The event data names the graphic that was hit, not the object that handled the event.
    EXPECT_EQ(label->gameObject(), card->GetComponent<PointerRecorder>()->m_last.pointerCurrentRaycast);
}

TEST_F(EventSystemTest, SiblingOrderDecidesTheTopmost)
{
    GameObject* back = Element("Back", m_canvas);
    // Same rectangle as Back but created after it, so it is the later sibling and wins.
    Element("Front", m_canvas);
    m_ui.Tap(800, 450);
    EXPECT_EQ((EventLog{"Front.Down", "Front.Up", "Front.Click"}), Presses());

    m_log.clear();
    back->transform()->SetAsLastSibling();
    m_ui.Tap(800, 450);
    EXPECT_EQ((EventLog{"Back.Down", "Back.Up", "Back.Click"}), Presses());

    // A child draws over its parent.
    m_log.clear();
    Element("Child", back->transform(), {0, 0}, {50, 50});
    m_ui.Tap(800, 450);
    EXPECT_EQ((EventLog{"Child.Down", "Child.Up", "Child.Click"}), Presses());
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasesAreOnTop)
{
    // Created before the other elements' canvases are filled and before Later, so its place at the
    // top must come from the order 10 and not from being newest.
    Canvas* popups = m_ui.MakeCanvas("Popups", 10);
    Element("Screen", m_canvas);
    Element("Popup", popups);
    Canvas* later = m_ui.MakeCanvas("Later", 0);
    Element("SameOrderLater", later);

    std::vector<EventSystem::RaycastResult> hits;
    // Results come topmost first, one for each element under the point, including those that are
    // covered.
    events().RaycastAll({800, 450}, hits);
    ASSERT_EQ(3u, hits.size());
    EXPECT_EQ("Popup", hits[0].gameObject->name());
    // Equal orders: the canvas enabled later is above.
    EXPECT_EQ("SameOrderLater", hits[1].gameObject->name());
    EXPECT_EQ("Screen", hits[2].gameObject->name());

    // Below the two canvases of order 0, which leaves Later on top of Screen.
    popups->SetSortingOrder(-1);
    EXPECT_EQ("SameOrderLater", events().RaycastUI({800, 450})->name());
}

TEST_F(EventSystemTest, PressesPassThroughWhatDoesNotCatchThem)
{
    struct Case
    {
        const char* name;
        // Makes the top element transparent to presses in one particular way. The lambdas capture
        // nothing, so they convert to a plain function pointer.
        void (*apply)(GameObject* top);
    };
    const Case cases[] = {
        {"group lets raycasts through",
         [](GameObject* top) { top->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
        {"not a raycast target",
         [](GameObject* top) { top->GetComponent<Image>()->SetRaycastTarget(false); }},
        {"inactive", [](GameObject* top) { top->SetActive(false); }},
        {"graphic disabled", [](GameObject* top) { top->GetComponent<Image>()->SetEnabled(false); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_log.clear();
        GameObject* bottom = Element("Bottom", m_canvas);
        // Covers Bottom exactly and is the later sibling, so without the change made by apply it
        // would take the press.
        GameObject* top = Element("Top", m_canvas);
        c.apply(top);
        m_ui.Tap(800, 450);
        EXPECT_EQ((EventLog{"Bottom.Down", "Bottom.Up", "Bottom.Click"}), Presses());

        // With nothing else there, the press reaches the prop.
        m_log.clear();
        // Top stays in place with its change applied; the prop can only be reached if Top still
        // lets the press through.
        bottom->SetActive(false);
        m_ui.Tap(800, 450);
        EXPECT_EQ((EventLog{"prop.Down", "prop.Up", "prop.Click"}), Presses());
        // The cases share one canvas, so each must start without the pair of the previous one.
        Object::DestroyImmediate(top);
        Object::DestroyImmediate(bottom);
    }
}

TEST_F(EventSystemTest, AButtonThatCannotBeUsedDoesNotClick)
{
    struct Case
    {
        const char* name;
        void (*apply)(Button* button);
        bool consumed; // the press stops at the button
    };
    const Case cases[] = {
        {"not interactable", [](Button* b) { b->SetInteractable(false); }, true},
        {"group not interactable",
         [](Button* b) { b->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false); }, true},
        {"button disabled", [](Button* b) { b->SetEnabled(false); }, true},
        {"inactive", [](Button* b) { b->gameObject()->SetActive(false); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_log.clear();
        Image* image = m_ui.MakeImage("Play", m_canvas, {0, 0}, {100, 50});
        // The button goes on the image's object, and no recorder is added there.
        auto* button = image->gameObject()->AddComponent<Button>();
        ClickCounter counter;
        button->onClick.Add(&counter, &ClickCounter::OnClick);
        c.apply(button);
        m_ui.Tap(800, 450);
        EXPECT_EQ(0, counter.clicks);
        // With no recorder on the button, anything in the log comes from the prop. An empty log
        // therefore means the press stopped at the button, and the inactive case must leave
        // entries.
        EXPECT_EQ(c.consumed, Presses().empty());
        // The listener refers to counter, which lives for one iteration, so the button is removed
        // before counter goes out of scope.
        Object::DestroyImmediate(image->gameObject());
    }
}

TEST_F(EventSystemTest, DownGoesToTheFirstHandlerUpTheHierarchy)
{
    GameObject* panel = Element("Panel", m_canvas, {0, 0}, {300, 200});
    // MakeImage adds no recorder, so the icon catches the raycast but cannot handle the down,
    // which climbs to the panel.
    m_ui.MakeImage("Icon", panel->transform(), {0, 0}, {20, 20});
    m_ui.Down(800, 450);
    m_ui.Step();
    auto* recorder = panel->GetComponent<PointerRecorder>();
    EXPECT_EQ((EventLog{"Panel.Down"}), Presses());
    EXPECT_EQ("Icon", recorder->m_last.pointerCurrentRaycast->name());
    EXPECT_TRUE(recorder->m_last.overUI);
    // The press position is kept in screen pixels, not in canvas units.
    EXPECT_EQ(Vector2(800, 450), recorder->m_last.pressPosition);
}

TEST_F(EventSystemTest, EventsOfOneFrameAreHandledInOrder)
{
    Element("A", m_canvas);
    m_ui.Down(800, 450);
    // All three events are injected before the single Step. Looking only at the final pointer
    // state would show one press and lose the click.
    m_ui.Up(800, 450);
    m_ui.Down(800, 450);
    m_ui.Step();
    EXPECT_EQ((EventLog{"A.Down", "A.Up", "A.Click", "A.Down"}), Presses());
}

TEST_F(EventSystemTest, FingersArePressedAndReleasedIndependently)
{
    Element("Stick", m_canvas, {-200, 0});
    Element("Fire", m_canvas, {200, 0});
    // Stick at pixels (300..500), Fire at (1100..1300).
    m_ui.Down(400, 450, 0);
    m_ui.Step();
    m_ui.Down(1200, 450, 1);
    m_ui.Step();
    EXPECT_TRUE(events().IsPointerOverGameObject(0));
    EXPECT_TRUE(events().IsPointerOverGameObject(1));
    // The move and the other finger's release fall in the same frame, so a mix-up between the
    // fingers would show in the log.
    m_ui.Move(50, 50, 0); // the stick finger slides off onto the scene
    m_ui.Up(1200, 450, 1);
    m_ui.Step();
    // Finger 0 is the primary pointer and now over the scene; finger 1 was
    // released over a button this frame and still counts as over it.
    EXPECT_FALSE(events().IsPointerOverGameObject(0));
    // Without an argument the query answers for the primary pointer.
    EXPECT_FALSE(events().IsPointerOverGameObject());
    EXPECT_TRUE(events().IsPointerOverGameObject(1));
    m_ui.Up(50, 50, 0);
    m_ui.Step();
    // Stick gets its up although the finger left it, but no click, because the release was over
    // the prop.
    EXPECT_EQ((EventLog{"Stick.Down", "Fire.Down", "Fire.Up", "Fire.Click", "Stick.Up"}), Presses());
    // A finger that slides onto the prop while pressed does not press it.
    EXPECT_EQ(0, std::count(m_log.begin(), m_log.end(), "prop.Down"));
}

TEST_F(EventSystemTest, ThePrimaryPointerOverUiIsKnownDuringUpdate)
{
    Element("A", m_canvas);
    struct Probe : Behaviour
    {
        void Update() override
        {
            // Asked in the Update of the very frame of the press, so the hover state must be up to
            // date before behaviours run; a frame's delay would give a wrong first answer.
            if (Input::GetMouseButtonDown(0))
                overUi.push_back(EventSystem::current()->IsPointerOverGameObject());
        }
        std::vector<bool> overUi;
    };
    auto* probe = GameObject::Create("Probe")->AddComponent<Probe>();
    m_ui.Tap(800, 450);
    m_ui.Tap(100, 100); // over the prop: not UI
    EXPECT_EQ((std::vector<bool>{true, false}), probe->overUi);
}

TEST_F(EventSystemTest, DragsBeginPastTheThresholdAndEndAtRelease)
{
    // Covers pixels (600..1000, 250..650), so the whole drag stays on the knob and the release
    // still counts as a click.
    Element("Knob", m_canvas, {0, 0}, {200, 200});
    m_ui.Down(800, 450);
    m_ui.Step();
    m_ui.Move(805, 450); // 5 px: below the 10 px threshold
    m_ui.Step();
    EXPECT_EQ((EventLog{"Knob.Down"}), Presses(true));
    // 30 pixels from the press: this step brings both BeginDrag and the first Drag. The next move
    // adds only a Drag.
    m_ui.Move(830, 450);
    m_ui.Step();
    m_ui.Move(840, 460);
    m_ui.Step();
    m_ui.Up(840, 460);
    m_ui.Step();
    // Dragging does not cancel the click, and EndDrag comes last, after Up and Click.
    EXPECT_EQ((EventLog{"Knob.Down", "Knob.BeginDrag", "Knob.Drag", "Knob.Drag", "Knob.Up", "Knob.Click",
                        "Knob.EndDrag"}),
              Presses(true));
    EXPECT_FLOAT_EQ(10.0f, m_ui.world.System<EventSystem>().dragThreshold());
}

TEST_F(EventSystemTest, EnterAndExitStopAtTheCommonAncestor)
{
    // Covers x 400..1200 in pixels and so contains both A (500..700) and B (900..1100).
    GameObject* panel = Element("Panel", m_canvas, {0, 0}, {400, 200});
    Element("A", panel->transform(), {-100, 0});
    Element("B", panel->transform(), {100, 0});
    m_ui.Down(600, 450);
    m_ui.Step();
    m_ui.Move(1000, 450);
    m_ui.Step();
    m_ui.Up(1000, 450);
    m_ui.Step();
    EventLog hoverAndPresses;
    std::copy_if(m_log.begin(), m_log.end(), std::back_inserter(hoverAndPresses),
                 [](const std::string& line) { return line.find("Drag") == std::string::npos; });
    // Enter runs from the child up to the panel. Moving from A to B leaves the panel alone, since
    // it is an ancestor of both; it is exited only on release, after B.
    EXPECT_EQ(
        (EventLog{"A.Enter", "Panel.Enter", "A.Down", "A.Exit", "B.Enter", "A.Up", "B.Exit", "Panel.Exit"}),
        hoverAndPresses);
}

TEST_F(EventSystemTest, ThePressedSelectableIsSelectedUntilAPressElsewhere)
{
    Image* image = m_ui.MakeImage("Play", m_canvas, {-100, 0}, {100, 100});
    auto* button = image->gameObject()->AddComponent<Button>();
    Element("Plain", m_canvas, {100, 0});

    m_ui.Down(600, 450);
    m_ui.Step();
    // Selection happens on the down already, while the state still reads PRESSED; SELECTED appears
    // once the pointer is up.
    EXPECT_EQ(button->gameObject(), events().currentSelectedGameObject());
    EXPECT_EQ(Selectable::SelectionState::PRESSED, button->currentSelectionState());
    m_ui.Up(600, 450);
    m_ui.Step();
    EXPECT_EQ(Selectable::SelectionState::SELECTED, button->currentSelectionState());

    m_ui.Tap(1000, 450); // a non-selectable element
    EXPECT_EQ(nullptr, events().currentSelectedGameObject());
    // Selects the button again, so that the next tap has a selection to clear.
    m_ui.Tap(600, 450);
    m_ui.Tap(100, 100); // empty space
    EXPECT_EQ(nullptr, events().currentSelectedGameObject());
}

TEST_F(EventSystemTest, APressedElementDestroyedBeforeReleaseGetsNothing)
{
    GameObject* a = Element("A", m_canvas);
    m_ui.Down(800, 450);
    m_ui.Step();
    Object::Destroy(a);
    // Gives the destruction a frame to take effect before the release arrives.
    m_ui.Step();
    m_ui.Up(800, 450);
    m_ui.Step();
    // The up is dropped, not handed to the prop that is now under the pointer.
    EXPECT_EQ((EventLog{"A.Down"}), Presses());
}

namespace {

TEST_F(EventSystemTest, LocatesTheTopmostActiveElementOfANameAtTheCentreOfItsRectangle)
{
    // Canvas units are half pixels; the canvas centre is the screen's (800, 450).
    GameObject* back = Element("Collect", m_canvas, {-100, 50}, {60, 40});
    // The later sibling of two with the same name, so it is the one to be found: (150, -50) units
    // is 300 pixels right of the centre and 100 below it.
    Element("Collect", m_canvas, {150, -50}, {60, 40});
    std::optional<Vector2> point = EventSystem::LocateElement("Collect");
    ASSERT_TRUE(point.has_value());
    EXPECT_FLOAT_EQ(point->x, 800 + 300);
    EXPECT_FLOAT_EQ(point->y, 450 - 100);

    // Above every canvas of a lower order; an inactive one is not there.
    Canvas* popups = m_ui.MakeCanvas("Popups", 10);
    GameObject* hidden = Element("Collect", popups, {0, 0}, {60, 40});
    hidden->SetActive(false);
    // Makes the first Collect the topmost active one. The hidden popup would win by its order if
    // inactive elements counted.
    back->transform()->SetAsLastSibling();
    point = EventSystem::LocateElement("Collect");
    ASSERT_TRUE(point.has_value());
    EXPECT_FLOAT_EQ(point->x, 800 - 200);
    EXPECT_FLOAT_EQ(point->y, 450 + 100);

    hidden->SetActive(true);
    // Comparing the optional directly also fails if nothing was found.
    EXPECT_EQ(EventSystem::LocateElement("Collect"), Vector2(800, 450));

    EXPECT_FALSE(EventSystem::LocateElement("Nothing"));
    // Off the screen a finger cannot press it.
    Element("Far", m_canvas, {1000, 0}, {60, 40});
    // The centre would be at x = 800 + 2000 = 2800, beyond the 1600 pixel width.
    EXPECT_FALSE(EventSystem::LocateElement("Far"));
}

} // namespace
