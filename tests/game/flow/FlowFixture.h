/*
 * Loads the scene "Main" into a fresh world for each test and lets the test play it through
 * injected taps, keys and stepped frames. Preferences, services, tuning and the hub are static and
 * outlive the world, so SetUp replaces or clears them before the load and TearDown clears them
 * again. Events arrive in separate lists for the hub, scene loads, scene unloads and analytics,
 * each in order of arrival. The load of "Main" done by SetUp is dropped from the load list, so a
 * test counts just what it causes.
 */
#pragma once

// A headless run of the shipped main scene: the real content, services
// started by the scene's own start-up component on in-memory preferences,
// and recorders for scene loads, hub notifications and analytics records.

#include "engine/content/ContentDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/ConfigParams.h"
#include "game/GameplayEvents.h"
#include "game/save/ProjectSaveDataInterface.h"
#include "services/analytics/IAnalyticsProvider.h"
#include "services/core/Bootstrap.h"
#include "services/facade/Gantry.h"
#include "services/facade/GantryAnalyticsAccess.h"
#include "services/facade/GantryGameCoreAccess.h"
#include "template/scenes/Screen.h"
#include "template/scenes/ScreenManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace flowtest {

constexpr float FRAME = 1.0f / 60.0f;

// Every hub notification of the game flow, in order.
class HubRecorder
{
public:
    HubRecorder()
    {
        // The handlers are static functions without an object, so they find the list through this
        // pointer. It is set before the first subscription, and only one recorder can work at a
        // time.
        s_lines = &m_lines;
        GameplayEvents::GameStarted.Subscribe(&GameStarted);
        GameplayEvents::RestartedGame.Subscribe(&RestartedGame);
        GameplayEvents::StageComplete.Subscribe(&StageComplete);
        GameplayEvents::LevelComplete.Subscribe(&LevelComplete);
        GameplayEvents::GameOver.Subscribe(&GameOver);
    }
    ~HubRecorder()
    {
        GameplayEvents::GameStarted.Unsubscribe(&GameStarted);
        GameplayEvents::RestartedGame.Unsubscribe(&RestartedGame);
        GameplayEvents::StageComplete.Unsubscribe(&StageComplete);
        GameplayEvents::LevelComplete.Unsubscribe(&LevelComplete);
        GameplayEvents::GameOver.Unsubscribe(&GameOver);
        // Cleared after the last unsubscription, so the static pointer never outlives the list it
        // points to.
        s_lines = nullptr;
    }
    HubRecorder(const HubRecorder&) = delete;
    HubRecorder& operator=(const HubRecorder&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    void Clear() { m_lines.clear(); }

private:
    static void Note(const char* line)
    {
        if (s_lines != nullptr)
            s_lines->push_back(line);
    }
    static void GameStarted() { Note("GameStarted"); }
    static void RestartedGame() { Note("RestartedGame"); }
    static void StageComplete() { Note("StageComplete"); }
    static void LevelComplete() { Note("LevelComplete"); }
    static void GameOver() { Note("GameOver"); }

    std::vector<std::string> m_lines;
    static inline std::vector<std::string>* s_lines = nullptr;
};

// "game_level_progress start 0 0": name, state, level, stage of each record.
class AnalyticsRecorder : public VQAnalytics::IAnalyticsProvider
{
public:
    // The analytics manager takes ownership of the recorder, so the lines go to a list that the
    // fixture keeps and that must outlive it.
    explicit AnalyticsRecorder(std::vector<std::string>& out) : m_out(out) {}

    void OnEventDelivered(const VQAnalytics::Analytics::AnalyticsEvent::Table& table) override
    {
        std::string line = Text(table, VQAnalytics::Analytics::AnalyticsEvent::EVENT_INFO_TYPE);
        for (const char* key : {"state", "level", "stage"})
        {
            // An absent key is left out instead of shown as "?", so a record with a level of 3 and
            // no state or stage reads as its name and " 3".
            if (table.find(key) != table.end())
                line += " " + Text(table, key);
        }
        m_out.push_back(line);
    }

private:
    static std::string Text(const VQAnalytics::Analytics::AnalyticsEvent::Table& table, const char* key)
    {
        const auto it = table.find(key);
        if (it == table.end())
            return "?";
        // Values are typed, so each expected type is tried in turn. A value of another type gives
        // "?", as does a missing event name.
        if (const auto* text = it->second.TryGet<std::string>())
            return *text;
        if (const auto* number = it->second.TryGet<std::int32_t>())
            return std::to_string(*number);
        if (const auto* number = it->second.TryGet<std::int64_t>())
            return std::to_string(*number);
        return "?";
    }

    std::vector<std::string>& m_out;
};

class MainSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before the scene loads: start-up code then reads empty in-memory preferences
        // and neither the machine's own nor those of an earlier test.
        engine::PlayerPrefs::SetStorage(std::make_shared<engine::MemoryPrefs>());
        Gantry::Reset();
        // This world's own tuning, which a test may change (Flow()).
        ConfigParams::SetInstance(nullptr);
        // As the game does: the store gets the game's buckets too.
        VQCore::Bootstrap::SetSaveDataDelegate(&ProjectSaveDataInterface::Instance());
        // The two strings are joined at compile time, so the macro has to expand to a string
        // literal.
        engine::ContentDatabase::Mount(m_world, GRONDAL_SOURCE_DIR "/content");
        engine::SceneManager& scenes = m_world.sceneManager();
        // Registered under `this`, which lets TearDown remove the listeners with RemoveAll(this).
        scenes.sceneLoaded.Add(
            this, [this](engine::Scene* scene, engine::LoadSceneMode) { m_loads.push_back(scene->name()); });
        scenes.sceneUnloaded.Add(this, [this](engine::Scene* scene) { m_unloads.push_back(scene->name()); });
        scenes.LoadScene("Main");
        // LoadScene only queues the load; this carries it out now, so the services that the scene
        // starts can be asked for on the next line.
        scenes.FlushPending();
        // Without the analytics service no recorder is added and m_analytics stays empty. Records
        // delivered during the load itself come too early to be noted.
        if (Gantry::AnalyticsAccess* analytics = Gantry::Analytics())
            analytics->GetAnalyticsManager().AddProvider(std::make_unique<AnalyticsRecorder>(m_analytics));
        // After this, Loads("Main") counts reloads only.
        m_loads.clear();
    }

    void TearDown() override
    {
        // The world is destroyed after the lists that these listeners write to, so they must be
        // gone before it unloads its scenes.
        m_world.sceneManager().sceneLoaded.RemoveAll(this);
        m_world.sceneManager().sceneUnloaded.RemoveAll(this);
        VQCore::Bootstrap::SetSaveDataDelegate(nullptr);
        Gantry::Reset();
        engine::PlayerPrefs::SetStorage(nullptr);
        ConfigParams::SetInstance(nullptr);
    }

    void Step(int frames = 1) { m_world.StepFrames(frames, FRAME); }

    // How stages end in this run, as the shipped tuning sets it; the game reads
    // it when a stage ends, so a test may change it before playing.
    static FlowData& Flow() { return ConfigParams::Instance()->FlowData; }

    // Null when the core service is not up, so a caller has to check before use.
    static Gantry::GameCoreAccess::ProgressManagerAccess* Progress()
    {
        Gantry::GameCoreAccess* gameCore = Gantry::GameCore();
        return gameCore != nullptr ? gameCore->ProgressManager() : nullptr;
    }

    static VQUserInterface::Screen* Top()
    {
        // Needs a live ScreenManager, which is not checked here.
        return VQUserInterface::ScreenManager::Instance()->GetCurrentScreen();
    }
    // Also true for a class derived from T, and false when there is no current screen, since
    // casting null gives null.
    template <typename T> static bool TopIs() { return dynamic_cast<T*>(Top()) != nullptr; }
    static int StackCount() { return VQUserInterface::ScreenManager::Instance()->GetScreenStackCount(); }

    size_t Loads(const std::string& scene) const { return std::count(m_loads.begin(), m_loads.end(), scene); }
    size_t Unloads(const std::string& scene) const
    {
        return std::count(m_unloads.begin(), m_unloads.end(), scene);
    }
    // Loaded instances of the scene right now.
    size_t Live(const std::string& scene)
    {
        // Counts instances and not names, so a scene loaded twice gives 2. A scene that is listed
        // but not loaded is skipped.
        size_t count = 0;
        for (const auto& loaded : m_world.sceneManager().scenes())
        {
            if (loaded->name() == scene && loaded->isLoaded())
                ++count;
        }
        return count;
    }

    // A press and release over the object's rectangle centre, as a finger would.
    void Tap(engine::GameObject* target)
    {
        // A failed ASSERT leaves only this function; the calling test is marked as failed but goes
        // on.
        ASSERT_NE(target, nullptr);
        const engine::RectTransform* rect = target->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const engine::Vector2 centre = rect->screenRect().center();
        TapAt(centre);
    }
    void TapAt(const engine::Vector2& point)
    {
        engine::InputEvent down;
        down.type = engine::InputEvent::Type::POINTER_DOWN;
        down.position = point;
        m_world.input().Inject(down);
        // The press gets a frame of its own, so the game sees the pointer held before it is
        // released.
        Step();
        // Copied from the press, so the release lands on the same point.
        engine::InputEvent up = down;
        up.type = engine::InputEvent::Type::POINTER_UP;
        m_world.input().Inject(up);
        Step();
    }

    // A key pressed and released, one frame each.
    void PressKey(engine::KeyCode key)
    {
        engine::InputEvent event;
        event.type = engine::InputEvent::Type::KEY_DOWN;
        event.key = key;
        m_world.input().Inject(event);
        Step();
        // The same event is reused, so the key stays the one that was pressed.
        event.type = engine::InputEvent::Type::KEY_UP;
        m_world.input().Inject(event);
        Step();
    }

    engine::World m_world;
    HubRecorder m_hub;
    std::vector<std::string> m_loads;
    std::vector<std::string> m_unloads;
    std::vector<std::string> m_analytics;
};

} // namespace flowtest
