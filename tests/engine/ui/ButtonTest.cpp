/*
 * Checks that a tap on a button runs the calls stored on it as data and then the listeners added
 * in code. A PersistentCall names a target object, a method and an argument kind, and the method
 * registry turns that into a real call on one of the target's components. The scripts append each
 * call to m_calls, so the tests compare both the calls and their order. ButtonScene supplies the
 * canvas, the button and the script object, and failed lookups are read from the log.
 */
#include "engine/ui/Button.h"

#include "MenuScript.h"
#include "UiTestHelpers.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/MethodRegistry.h"

#include <gtest/gtest.h>

using namespace engine;

// Registered once here; the content tests use them too.
ENGINE_REGISTER_COMPONENT(uitest::MenuScript);
// The registered component types also serve the lookup by type name, where a script can be chosen
// through its own name or that of a registered base.
ENGINE_REGISTER_COMPONENT(uitest::OtherScript);
// Registering these for MenuScript is enough for OtherScript too, which the tests reach through
// the same method names.
ENGINE_REGISTER_METHOD(uitest::MenuScript, StartGame);
ENGINE_REGISTER_METHOD(uitest::MenuScript, SelectLevel);
ENGINE_REGISTER_METHOD(uitest::MenuScript, SetVolume);
ENGINE_REGISTER_METHOD(uitest::MenuScript, SetMuted);
ENGINE_REGISTER_METHOD(uitest::MenuScript, ShowPage);

using uitest::MenuScript;
using uitest::OtherScript;

namespace {

// Leaves the argument fields and the component name alone. A caller that picks a mode other than
// NONE fills in the matching argument field afterwards.
PersistentCall Call(GameObject* target, std::string method,
                    PersistentCall::Mode mode = PersistentCall::Mode::NONE)
{
    PersistentCall call;
    call.m_target = target;
    call.m_method = std::move(method);
    call.m_mode = mode;
    return call;
}

// Members are initialized in declaration order, so the world in ui exists before the canvas,
// button and script are created in it. Keep ui first.
struct ButtonScene
{
    uitest::UiWorld ui;
    Canvas* canvas = ui.MakeCanvas();
    Button* button = ui.MakeImage("Play", canvas, {0, 0}, {100, 50})->gameObject()->AddComponent<Button>();
    GameObject* menuObject = GameObject::Create("Menu");
    MenuScript* menu = menuObject->AddComponent<MenuScript>();
};

} // namespace

TEST(Button, ASceneBoundClickCallsTheMethodByNameWithItsArgument)
{
    ButtonScene s;
    PersistentCall level = Call(s.menuObject, "SelectLevel", PersistentCall::Mode::INT);
    level.m_intArgument = 3;
    PersistentCall volume = Call(s.menuObject, "SetVolume", PersistentCall::Mode::FLOAT);
    volume.m_floatArgument = 0.5f;
    PersistentCall muted = Call(s.menuObject, "SetMuted", PersistentCall::Mode::BOOL);
    muted.m_boolArgument = true;
    PersistentCall page = Call(s.menuObject, "ShowPage", PersistentCall::Mode::STRING);
    page.m_stringArgument = "Shop";
    // A parameterless method takes a call that carries an argument.
    PersistentCall start = Call(s.menuObject, "StartGame", PersistentCall::Mode::INT);
    // The list order decides the call order: start is built last but runs first.
    s.button->persistentCalls() = {start, level, volume, muted, page};

    s.ui.Tap(800, 450);
    EXPECT_EQ((std::vector<std::string>{"menu:StartGame", "SelectLevel 3", "SetVolume 0.500000",
                                        "SetMuted true", "ShowPage Shop"}),
              s.menu->m_calls);
}

TEST(Button, PersistentCallsRunBeforeCodeListeners)
{
    ButtonScene s;
    s.button->persistentCalls() = {Call(s.menuObject, "StartGame")};
    // The listener writes to the same list as the stored call, which makes the order of the two
    // visible.
    s.button->onClick.Add(s.menu, [menu = s.menu]() { menu->m_calls.push_back("listener"); });
    s.ui.Tap(800, 450);
    EXPECT_EQ((std::vector<std::string>{"menu:StartGame", "listener"}), s.menu->m_calls);
}

TEST(Button, TheComponentTypeNameChoosesAmongComponents)
{
    ButtonScene s;
    auto* other = s.menuObject->AddComponent<OtherScript>();
    other->m_label = "other";
    PersistentCall call = Call(s.menuObject, "StartGame");
    // Both components offer StartGame. The name skips the MenuScript that was added first and
    // picks the OtherScript.
    call.m_component = "uitest::OtherScript";
    // A registered base's name matches too: the first MenuScript is the menu.
    PersistentCall byBase = Call(s.menuObject, "StartGame");
    byBase.m_component = "uitest::MenuScript";
    s.button->persistentCalls() = {call, byBase};
    s.ui.Tap(800, 450);
    EXPECT_EQ((std::vector<std::string>{"other:StartGame"}), other->m_calls);
    EXPECT_EQ((std::vector<std::string>{"menu:StartGame"}), s.menu->m_calls);
}

TEST(Button, UnresolvedCallsDoNothing)
{
    ButtonScene s;
    LogCapture log;
    // The method exists but takes an int, so a string call must not match it.
    PersistentCall wrongKind = Call(s.menuObject, "SelectLevel", PersistentCall::Mode::STRING);
    GameObject* gone = GameObject::Create("Gone");
    gone->AddComponent<MenuScript>();
    s.button->persistentCalls() = {Call(s.menuObject, "Missing"), wrongKind, Call(gone, "StartGame"),
                                   Call(s.menuObject, "StartGame")};
    // Destroyed only after the list was filled, so the stored call points to an object that has
    // since gone.
    Object::DestroyImmediate(gone);

    s.ui.Tap(800, 450);
    // The good call still runs; a dead target is silent, a missing method is named.
    EXPECT_EQ((std::vector<std::string>{"menu:StartGame"}), s.menu->m_calls);
    EXPECT_TRUE(log.Contains("No method Missing(void) on any component of 'Menu'"));
    EXPECT_TRUE(log.Contains("No method SelectLevel(string)"));
    // Two entries for three failed calls: the destroyed target adds none.
    EXPECT_EQ(2u, log.entries().size());
}

TEST(Button, ACopiedButtonCallsTheCopyOfItsTarget)
{
    ButtonScene s;
    // The button and its menu script in one template-like tree.
    GameObject* panel = GameObject::Create("Panel", s.canvas->transform());
    s.menuObject->transform()->SetParent(panel->transform(), false);
    s.button->transform()->SetParent(panel->transform(), false);
    s.button->persistentCalls() = {Call(s.menuObject, "StartGame")};
    s.button->onClick.Add(s.menu, [menu = s.menu]() { menu->m_calls.push_back("listener"); });

    // The copy's stored call must point to the copied menu, not to the one it was copied from. The
    // listener was added beforehand, so a copy that took listeners along would show up in the
    // original's list.
    GameObject* copy = Instantiate(panel, s.canvas->transform());
    // With the original panel inactive, the tap can reach only the copied button.
    panel->SetActive(false);
    s.ui.Tap(800, 450);
    auto* copiedMenu = copy->transform()->Find("Menu")->gameObject()->GetComponent<MenuScript>();
    EXPECT_EQ((std::vector<std::string>{"menu:StartGame"}), copiedMenu->m_calls);
    // Code listeners stay with the original.
    EXPECT_TRUE(s.menu->m_calls.empty());
}

TEST(MethodRegistry, FindsMethodsByNameAndArgumentKind)
{
    uitest::UiWorld ui;
    auto* other = GameObject::Create("o")->AddComponent<OtherScript>();
    EXPECT_TRUE(MethodRegistry::HasMethod(*other, "SelectLevel"));
    EXPECT_FALSE(MethodRegistry::HasMethod(*other, "Update"));
    // Finding needs the argument kind to match as well: the int method is not offered for a float.
    EXPECT_EQ(nullptr, MethodRegistry::Find(*other, "SelectLevel", MethodArgument::Kind::FLOAT));
    MethodArgument level;
    level.kind = MethodArgument::Kind::INT;
    level.intValue = 7;
    EXPECT_TRUE(MethodRegistry::Invoke(*other, "SelectLevel", level));
    EXPECT_EQ((std::vector<std::string>{"SelectLevel 7"}), other->m_calls);

    LogCapture log;
    // The macros above have already registered this method, so a repeat returns false and is
    // logged.
    EXPECT_FALSE(MethodRegistry::Register<MenuScript>("StartGame", &MenuScript::StartGame));
    EXPECT_TRUE(log.Contains("is registered twice"));
}
