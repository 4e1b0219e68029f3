/*
 * Turns gameplay, service, economy and screen notifications into text lines, so that a run can be
 * followed event by event. The constructor stores the output stream and frame source in file-wide
 * variables and connects one plain function to each slot. A raise calls that function, which
 * formats its arguments and passes them to Line, and Line adds the frame number and writes.
 * Because that state is shared by the whole process, one tracer has to be destroyed before the
 * next is created.
 */
#include "game/GameplayTracer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/splines/Spline.h"
#include "game/GameplayEvents.h"
#include "game/giant/Blocker.h"
#include "game/props/ThrowableObject.h"
#include "game/rockets/RocketEnemy.h"
#include "services/core/CoreEvents.h"
#include "services/gamecore/GameCoreEvents.h"
#include "template/economy/BaseBank.h"
#include "template/economy/UpgradeManager.h"
#include "template/scenes/Screen.h"
#include "template/scenes/ScreenManager.h"

#include <string>

namespace {

// The stream is borrowed: nothing here closes it, so it must stay open until the tracer is
// destroyed.
std::FILE* s_out = nullptr;
GameplayTracer::FrameSource s_frame;

// A null pointer becomes the word none, so a payload of several names keeps its number of parts.
std::string NameOf(const engine::Object* object)
{
    return object ? object->name() : std::string("none");
}

// With %g a float gets up to six significant digits and no trailing zeros: 0.25 prints as 0.25,
// 3.0 as 3 and 1234567 as 1.23457e+06. The longest such text fits easily in 32 characters.
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

// Components are printed by the name of their object.
std::string NameOf(const engine::Component* component)
{
    return component ? NameOf(component->gameObject()) : std::string("none");
}

// Interfaces without an object behind them are printed by their presence only.
template <typename T> std::string Presence(const T* value)
{
    return value ? "set" : "none";
}

void CameraIdle()
{
    GameplayTracer::Line("CameraIdle");
}
void CameraMove()
{
    GameplayTracer::Line("CameraMove");
}
void ObjectSelected(Grondal::Gameplay::ThrowableObject* o)
{
    // The string made by NameOf lives until the end of this statement, so its c_str() pointer
    // stays valid throughout the Line call.
    GameplayTracer::Line("ObjectSelected", NameOf(o).c_str());
}
void ReadyToThrow()
{
    GameplayTracer::Line("ReadyToThrow");
}
void ThrowObject(engine::Transform* t)
{
    GameplayTracer::Line("ThrowObject", NameOf(t ? t->gameObject() : nullptr).c_str());
}
void ThrowObjectHitTarget(Grondal::Gameplay::ThrowableObject* o, std::string tag)
{
    GameplayTracer::Line("ThrowObjectHitTarget", (NameOf(o) + " " + tag).c_str());
}
void RocketHitGiant()
{
    GameplayTracer::Line("RocketHitGiant");
}
void StartRPGSequence()
{
    GameplayTracer::Line("StartRPGSequence");
}
void PrepareRPG()
{
    GameplayTracer::Line("PrepareRPG");
}
void FireRocket(engine::Spline* s, engine::GameObject* path)
{
    GameplayTracer::Line("FireRocket", (NameOf(s) + " " + NameOf(path)).c_str());
}
void RocketFired(Grondal::Gameplay::Blocker* b)
{
    GameplayTracer::Line("RocketFired", NameOf(b).c_str());
}
void BlockRocket()
{
    GameplayTracer::Line("BlockRocket");
}
void RocketBlocked()
{
    GameplayTracer::Line("RocketBlocked");
}
void SlowMoStart(float scale)
{
    GameplayTracer::Line("SlowMoStart", Number(scale).c_str());
}
void SlowMoStop()
{
    GameplayTracer::Line("SlowMoStop");
}
void Explode()
{
    GameplayTracer::Line("Explode");
}
void TargetObtained(engine::Vector3 p)
{
    GameplayTracer::Line("TargetObtained", (Number(p.x) + " " + Number(p.y) + " " + Number(p.z)).c_str());
}
void RocketEnemyDead(Grondal::Gameplay::RocketEnemy* e)
{
    GameplayTracer::Line("RocketEnemyDead", NameOf(e).c_str());
}
void LevelComplete()
{
    GameplayTracer::Line("LevelComplete");
}
void StageComplete()
{
    GameplayTracer::Line("StageComplete");
}
void GameOver()
{
    GameplayTracer::Line("GameOver");
}
void RestartedGame()
{
    GameplayTracer::Line("RestartedGame");
}
void GameStarted()
{
    GameplayTracer::Line("GameStarted");
}
void LevelGenerated()
{
    // The text follows the slot's name in the hub and not the name of this function.
    GameplayTracer::Line("LevelGeneratedEvent");
}
void NewProgressRewardable(IProgressRewardable* r)
{
    GameplayTracer::Line("NewProgressRewardable", Presence(r).c_str());
}

// The core events of the services: stage progress, plays, pop-ups, pause and quit.
void GameStageStarted()
{
    GameplayTracer::Line("GameStageStarted");
}
void LevelCompleted()
{
    GameplayTracer::Line("LevelCompleted");
}
void NewPlayRecorded()
{
    GameplayTracer::Line("newPlayRecorded");
}
void HighPriorityPause(bool pause)
{
    GameplayTracer::Line("highPriorityOnApplicationPause", pause ? "true" : "false");
}
void LowPriorityPause(bool pause)
{
    GameplayTracer::Line("lowPriorityOnApplicationPause", pause ? "true" : "false");
}
void HighPriorityQuit()
{
    GameplayTracer::Line("highPriorityOnApplicationQuit");
}
void LowPriorityQuit()
{
    GameplayTracer::Line("lowPriorityOnApplicationQuit");
}
void PopupShown(engine::Component* popup)
{
    GameplayTracer::Line("PopupShown", NameOf(popup).c_str());
}
void PopupClosed(engine::Component* popup)
{
    GameplayTracer::Line("PopupClosed", NameOf(popup).c_str());
}
void SystemBackPressed()
{
    GameplayTracer::Line("SystemBackPressed");
}

// The economy: every bank announcement and every upgrade bought.
void MoneyValueChanged(std::int64_t total, const std::string& currency, std::int64_t diff)
{
    // The printed order is currency, change, total, unlike the parameter order. A dash stands in
    // for an empty currency so that the line keeps three parts: total 150, no currency and change
    // -50 give "- -50 150".
    const std::string payload = (currency.empty() ? std::string("-") : currency) + " " +
                                std::to_string(diff) + " " + std::to_string(total);
    GameplayTracer::Line("Money", payload.c_str());
}
void UpgradeUpgraded(const std::string& name)
{
    // The notification carries only a name, so the level is read from the manager at this moment;
    // with no manager the instance is not asked for and 0 is printed.
    const int level =
        VQGameplay::UpgradeManager::Exist() ? VQGameplay::UpgradeManager::Instance()->GetLevel(name) : 0;
    GameplayTracer::Line("Upgrade", (name + " " + std::to_string(level)).c_str());
}
// The screen stack: the screen on top after each push, replace and pop, by
// the resource path of its template ("NONE" for an empty stack).
void ScreenChanged(VQUserInterface::Screen* top)
{
    // A screen without a resource path is printed by its object's name, so an empty path cannot be
    // mistaken for an empty stack.
    if (top == nullptr)
        GameplayTracer::Line("Screen", "NONE");
    else
        GameplayTracer::Line("Screen",
                             (top->resourcePath().empty() ? NameOf(top) : top->resourcePath()).c_str());
}

template <typename Slot, typename Fn> void Connect(Slot& slot, Fn fn, bool on)
{
    // The form of subscription is chosen at compile time: a slot that accepts Add(fn) is treated
    // as a delegate, and otherwise it must offer Subscribe and Unsubscribe or the call does not
    // compile. Removal passes the same function pointer as adding did.
    if constexpr (requires { slot.Add(fn); })
    {
        if (on)
            slot.Add(fn);
        else
            slot.Remove(fn);
    }
    else
    {
        if (on)
            slot.Subscribe(fn);
        else
            slot.Unsubscribe(fn);
    }
}

// One list serves both directions, so a slot added here is also released by the destructor. A new
// slot needs a receiver above and one line here.
void ConnectAll(bool on)
{
    using E = GameplayEvents;
    Connect(E::CameraIdle, &CameraIdle, on);
    Connect(E::CameraMove, &CameraMove, on);
    Connect(E::ObjectSelected, &ObjectSelected, on);
    Connect(E::ReadyToThrow, &ReadyToThrow, on);
    Connect(E::ThrowObject, &ThrowObject, on);
    Connect(E::ThrowObjectHitTarget, &ThrowObjectHitTarget, on);
    Connect(E::RocketHitGiant, &RocketHitGiant, on);
    Connect(E::StartRPGSequence, &StartRPGSequence, on);
    Connect(E::PrepareRPG, &PrepareRPG, on);
    Connect(E::FireRocket, &FireRocket, on);
    Connect(E::RocketFired, &RocketFired, on);
    Connect(E::BlockRocket, &BlockRocket, on);
    Connect(E::RocketBlocked, &RocketBlocked, on);
    Connect(E::SlowMoStart, &SlowMoStart, on);
    Connect(E::SlowMoStop, &SlowMoStop, on);
    Connect(E::Explode, &Explode, on);
    Connect(E::TargetObtained, &TargetObtained, on);
    Connect(E::RocketEnemyDead, &RocketEnemyDead, on);
    Connect(E::LevelComplete, &LevelComplete, on);
    Connect(E::StageComplete, &StageComplete, on);
    Connect(E::GameOver, &GameOver, on);
    Connect(E::RestartedGame, &RestartedGame, on);
    Connect(E::GameStarted, &GameStarted, on);
    Connect(E::LevelGeneratedEvent, &LevelGenerated, on);
    Connect(E::NewProgressRewardable, &NewProgressRewardable, on);

    using Stage = VQGameCore::Events::GameCoreEvents;
    Connect(Stage::GameStageStarted, &GameStageStarted, on);
    Connect(Stage::LevelCompleted, &LevelCompleted, on);
    using Core = VQCore::Events::CoreEvents;
    Connect(Core::newPlayRecorded, &NewPlayRecorded, on);
    Connect(Core::highPriorityOnApplicationPause, &HighPriorityPause, on);
    Connect(Core::lowPriorityOnApplicationPause, &LowPriorityPause, on);
    Connect(Core::highPriorityOnApplicationQuit, &HighPriorityQuit, on);
    Connect(Core::lowPriorityOnApplicationQuit, &LowPriorityQuit, on);
    Connect(Core::PopupShown, &PopupShown, on);
    Connect(Core::PopupClosed, &PopupClosed, on);
    Connect(Core::SystemBackPressed, &SystemBackPressed, on);
    Connect(VQGameplay::BaseBank::MoneyValueChanged, &MoneyValueChanged, on);
    Connect(VQGameplay::UpgradeManager::UpgradeUpgraded, &UpgradeUpgraded, on);
    Connect(VQUserInterface::ScreenManager::ScreenChanged, &ScreenChanged, on);
}

} // namespace

GameplayTracer::GameplayTracer(std::FILE* out, FrameSource frame)
{
    // Stream and frame source are set before connecting, so that the first notification already
    // finds them.
    s_out = out;
    s_frame = std::move(frame);
    ConnectAll(true);
}

GameplayTracer::~GameplayTracer()
{
    // Disconnecting comes first, so no later raise reaches a receiver once the state is gone.
    // Resetting s_frame also releases whatever the function captured.
    ConnectAll(false);
    s_out = nullptr;
    s_frame = nullptr;
}

// Callable without a tracer, in which case nothing is written. The payload may be empty but must
// not be null, because its first character is read.
void GameplayTracer::Line(const char* slot, const char* payload)
{
    if (s_out == nullptr)
        return;
    const long long frame = s_frame ? s_frame() : 0;
    // An empty payload drops the separating space as well: frame 12 gives "F12 SlowMoStop", but
    // "F12 SlowMoStart 0.25" with a payload.
    if (payload[0] != '\0')
        std::fprintf(s_out, "F%lld %s %s\n", frame, slot, payload);
    else
        std::fprintf(s_out, "F%lld %s\n", frame, slot);
}
