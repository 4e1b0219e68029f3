/*
 * Checks single pulses, bursts and the stored on or off setting of the haptics service. The
 * desktop device is unsupported, so the tests put in a recording device that notes the type, time
 * and frame of every pulse. Some tests use a manager of their own from Make, others swap the
 * device of the running service to cover presses and the Tarvo calls. Bursts are spread over
 * frames, so the world must be stepped before their pulses and their completion can be checked.
 */
#include "services/UiPress.h"
#include "support/ServiceRun.h"

#include "engine/core/Time.h"
#include "services/facade/GantryHapticsAccess.h"
#include "services/facade/Tarvo.h"
#include "services/haptics/HapticsDesktop.h"
#include "services/store/BucketHaptic.h"

using services_test::ServiceRun;
using VQHaptics::Haptics::HapticsBase;
using VQHaptics::Haptics::HapticsManager;
using HapticType = HapticsManager::HapticType;

namespace {

// A device that vibrates on paper: it records every pulse with the time it came.
class RecordingHaptics : public HapticsBase
{
public:
    // The time shows the length of a gap; the frame shows that two pulses are apart even when the
    // gap is 0.
    struct Pulse
    {
        int type;
        float time;
        long long frame;
    };
    // The list belongs to the caller and must outlive the device, because the manager owns the
    // device and the tests read the list directly.
    explicit RecordingHaptics(std::vector<Pulse>& pulses, bool supported = true)
        : m_pulses(pulses), m_supported(supported)
    {}
    bool IsSupported() override { return m_supported; }
    void Trigger(int type) override
    {
        m_pulses.push_back({type, engine::Time::time(), static_cast<long long>(engine::Time::frameCount())});
    }

private:
    std::vector<Pulse>& m_pulses;
    bool m_supported;
};

class HapticsManagerTest : public ServiceRun
{
protected:
    // Sets the device before Initialise, so the manager starts with the recorder. It is separate
    // from the manager behind Gantry::Haptics(), and all managers made in one test write to the
    // same list.
    HapticsManager& Make(bool supported = true)
    {
        auto* manager = engine::GameObject::Create("Recorded Haptics")->AddComponent<HapticsManager>();
        manager->SetDevice(std::make_unique<RecordingHaptics>(pulses, supported));
        manager->Initialise();
        return *manager;
    }
    std::vector<RecordingHaptics::Pulse> pulses;
};

} // namespace

TEST_F(HapticsManagerTest, TheDesktopIsUnsupportedSoNoPulseIsEverGiven)
{
    ASSERT_NE(Gantry::Haptics(), nullptr);
    EXPECT_FALSE(Gantry::Haptics()->GetSupported());
    // Enabled and supported are separate: the setting is on, yet nothing is triggered without a
    // device that can pulse.
    EXPECT_TRUE(Gantry::Haptics()->GetEnabled());
    EXPECT_EQ(Gantry::Haptics()->GetHapticsManager()->gameObject()->name(), "Haptics");
    Tarvo::TriggerHaptics(HapticType::HEAVY);
    EXPECT_EQ(Gantry::Haptics()->GetHapticsManager()->GetTriggerCount(), 0);
    EXPECT_FALSE(VQHaptics::Haptics::HapticsDesktop().IsSupported());
}

TEST_F(HapticsManagerTest, ASupportedEnabledDevicePulsesAndAnUnsupportedOneNever)
{
    HapticsManager& supported = Make(true);
    supported.Trigger(HapticType::SUCCESS);
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0].type, static_cast<int>(HapticType::SUCCESS));
    HapticsManager& unsupported = Make(false);
    unsupported.Trigger(HapticType::SUCCESS);
    // The count is still 1, from the first manager, so the unsupported device added nothing.
    EXPECT_EQ(pulses.size(), 1u);
}

TEST_F(HapticsManagerTest, TheDefaultBurstGivesFifteenMediumPulsesWithGapsBelowATenthThenCompletes)
{
    HapticsManager& manager = Make();
    int completed = 0;
    manager.TriggerBurst(15, 0.1f, HapticType::MEDIUM, false, [&] { ++completed; });
    // Two seconds in frames of 0.01 s. Fourteen gaps of at most 0.1 s, each rounded up to a frame,
    // take under 1.6 s, so the burst has time to end.
    world->StepFrames(200, 1.0f / 100.0f);
    ASSERT_EQ(pulses.size(), 15u);
    for (size_t i = 0; i < pulses.size(); ++i)
    {
        EXPECT_EQ(pulses[i].type, static_cast<int>(HapticType::MEDIUM));
        if (i > 0)
        {
            // A gap, rounded up to a frame.
            EXPECT_LT(pulses[i].time - pulses[i - 1].time, 0.1f + 0.011f) << i;
        }
    }
    EXPECT_EQ(completed, 1);
}

TEST_F(HapticsManagerTest, ADisabledBurstStillWaitsAndCompletesWithoutPulses)
{
    HapticsManager& manager = Make();
    manager.SetHapticsEnable(false);
    int completed = 0;
    manager.TriggerBurst(5, 0.1f, HapticType::LIGHT, false, [&] { ++completed; });
    Step();
    // Completion must not come early just because there is nothing to play; callers may time other
    // things by it.
    EXPECT_EQ(completed, 0); // the waits run
    world->StepFrames(100, 1.0f / 100.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(pulses.empty());
}

TEST_F(HapticsManagerTest, BurstEdgeCases)
{
    struct Case
    {
        int amount;
        float gap;
        size_t pulses;
    };
    // Amounts of 0 and -3 give no pulse but still complete once. Gaps of -1 and 0 still give all
    // three pulses.
    const Case cases[] = {{0, 0.1f, 0}, {-3, 0.1f, 0}, {3, -1.0f, 3}, {3, 0.0f, 3}};
    for (const Case& c : cases)
    {
        // The list is shared by the managers of all cases, so it is emptied before each one.
        pulses.clear();
        HapticsManager& manager = Make();
        int completed = 0;
        manager.TriggerBurst(c.amount, c.gap, HapticType::MEDIUM, false, [&] { ++completed; });
        world->StepFrames(10, 1.0f / 60.0f);
        EXPECT_EQ(completed, 1) << c.amount << " " << c.gap;
        ASSERT_EQ(pulses.size(), c.pulses) << c.amount << " " << c.gap;
        // A gap of 0 or less still yields a frame between pulses.
        for (size_t i = 1; i < pulses.size(); ++i)
            EXPECT_GT(pulses[i].frame, pulses[i - 1].frame) << c.gap;
    }
}

TEST_F(HapticsManagerTest, ARealTimeBurstIsNotStretchedBySlowMotion)
{
    HapticsManager& scaled = Make();
    int scaledDone = 0;
    int realDone = 0;
    // At this scale a second of real time is only 0.1 s of game time. The real-time burst has room
    // for its two gaps of up to 0.3 s, while the scaled one is still waiting.
    engine::Time::SetTimeScale(0.1f);
    scaled.TriggerBurst(3, 0.3f, HapticType::MEDIUM, false, [&] { ++scaledDone; });
    scaled.TriggerBurst(3, 0.3f, HapticType::MEDIUM, true, [&] { ++realDone; });
    world->StepFrames(100, 1.0f / 100.0f); // a second of real time
    // The scale is global, so it is put back once the frames have run.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(realDone, 1);
    EXPECT_EQ(scaledDone, 0);
}

TEST_F(HapticsManagerTest, TheSettingIsStoredReportedAndSurvivesARestart)
{
    Delivered().Clear();
    Gantry::Haptics()->SetEnabled(false);
    EXPECT_FALSE(Gantry::Haptics()->GetEnabled());
    // The default is true, so a result of false can only come from the stored setting.
    EXPECT_FALSE(Tarvo::GetBool(VQCore::SaveData::BucketHaptic::HAPTIC_ENABLED, true));
    ASSERT_EQ(Delivered().GetEvents().size(), 1u);
    const auto& event = Delivered().GetEvents()[0];
    EXPECT_EQ(*event.at("system_name").TryGet<std::string>(), "Haptics");
    EXPECT_EQ(*event.at("action").TryGet<std::string>(), "TOGGLED");
    // The event carries the setting as a 32-bit number, with 0 for off.
    EXPECT_EQ(*event.at("value").TryGet<std::int32_t>(), 0);
    // The pause writes the store; without it the restart would lose the setting.
    world->SendApplicationPause(true);
    Restart();
    EXPECT_FALSE(Gantry::Haptics()->GetEnabled());
}

TEST_F(HapticsManagerTest, APressOnAControlGivesOneSelectionPulseUnlessItIsTagged)
{
    ScreenSize screen{800, 600};
    // A press goes to the manager of the running service, so its device is replaced instead of
    // making a new manager.
    Gantry::Haptics()->GetHapticsManager()->SetDevice(std::make_unique<RecordingHaptics>(pulses));
    engine::Button* button = services_test::MakeFullScreenButton();
    Step();
    services_test::PressCentre(*world, services_test::FRAME);
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0].type, static_cast<int>(HapticType::SELECTION));

    // The tag silences this control only; the count stays at 1 after another press.
    button->gameObject()->SetTag(HapticsManager::DONT_TRIGGER_TAG);
    services_test::PressCentre(*world, services_test::FRAME);
    EXPECT_EQ(pulses.size(), 1u);

    // Takes the tag away again, so that the setting alone accounts for the missing pulse below.
    button->gameObject()->SetTag("Untagged");
    Gantry::Haptics()->SetEnabled(false);
    services_test::PressCentre(*world, services_test::FRAME);
    EXPECT_EQ(pulses.size(), 1u);
}

TEST_F(HapticsManagerTest, BurstsStartedByARepeatingCallRunSideBySide)
{
    Gantry::Haptics()->GetHapticsManager()->SetDevice(std::make_unique<RecordingHaptics>(pulses));
    int completed = 0;
    // Three bursts of four pulses, a new one every 0.2 s while the last is still running.
    Tarvo::InvokeRepeating(
        [&] { Tarvo::TriggerHapticsBurst(4, 0.1f, HapticType::LIGHT, false, [&] { ++completed; }); }, 0.0f,
        0.2f, 3);
    // The bursts start at about 0, 0.2 and 0.4 s and each needs up to 0.3 s, so they can overlap.
    // A new burst must not cancel or replace the one before: 3 times 4 pulses make 12.
    world->StepFrames(200, 1.0f / 100.0f);
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(pulses.size(), 12u);
}
