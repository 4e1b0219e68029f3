/*
 * Checks the Tarvo facade, whose static functions forward to the services behind Gantry. The
 * fixture tests go through a running set of services and look at the store, the delivered
 * analytics events or the audio requests. The plain tests and the text formatting cases run
 * without services. Reads there give defaults and writes are dropped, so callers need no check for
 * missing services.
 */
#include "support/ServiceRun.h"

#include "engine/core/Log.h"
#include "services/analytics/RewardAdOfferedSchema.h"
#include "services/core/NetworkSettingsManager.h"
#include "services/core/UseStatsManager.h"
#include "services/facade/GantryAudioAccess.h"
#include "services/facade/GantryCoreAccess.h"
#include "services/facade/Tarvo.h"
#include "services/store/BucketUseStats.h"

#include <set>

using services_test::ProjectBucket;
using services_test::ServiceRun;
using VQCore::Utils::JsonValue;

using TarvoTest = ServiceRun;

TEST_F(TarvoTest, StoreOperationsForwardWithTheSubKey)
{
    Tarvo::SetInt(ProjectBucket::COINS, 3, "_gold");
    EXPECT_EQ(Tarvo::GetInt(ProjectBucket::COINS, -1, "_gold"), 3);
    // The bare key is a separate entry and is still unset, so it gives the default.
    EXPECT_EQ(Tarvo::GetInt(ProjectBucket::COINS, -1), -1);
    // Stored under the key followed by the sub-key, in the bucket that owns the bare key.
    const VQCore::SaveData::BucketBase* bucket =
        Gantry::Core()->GetSaveDataManager()->GetBucketForKey("coins");
    ASSERT_NE(bucket, nullptr);
    ASSERT_NE(bucket->FindValue("coins_gold"), nullptr);
    EXPECT_EQ(*bucket->FindValue("coins_gold"), JsonValue(3));
    // The stored 3 plus the increment of 4 gives 7, which is both stored and returned; the default
    // of 0 would count only if the key were unset.
    EXPECT_EQ(Tarvo::IncrementAndSetInt(ProjectBucket::COINS, 0, "_gold", 4), 7);
    // Too large for 32 bits, so a path that narrows the value would show up here.
    Tarvo::SetLong(ProjectBucket::COINS, -9000000000LL);
    EXPECT_EQ(Tarvo::GetLong(ProjectBucket::COINS), -9000000000LL);
    Tarvo::SetList<std::string>(ProjectBucket::COINS, {"a", "b"}, "_list");
    EXPECT_EQ(Tarvo::GetList<std::string>(ProjectBucket::COINS, "_list"),
              (std::vector<std::string>{"a", "b"}));
    // Deletes the entry with the sub-key, after which reads give the default again.
    Gantry::Core()->DeleteKey(ProjectBucket::COINS, "_gold");
    EXPECT_EQ(Tarvo::GetInt(ProjectBucket::COINS, -1, "_gold"), -1);
}

TEST(TarvoWithoutServices, ReadsGiveDefaultsAndWritesAreDropped)
{
    // Clears the services an earlier test may have left, so every call below finds none.
    Gantry::Reset();
    Tarvo::SetInt("coins", 5);
    EXPECT_EQ(Tarvo::GetInt("coins", 11), 11);
    EXPECT_EQ(Tarvo::GetString("coins", "none"), "none");
    EXPECT_TRUE(Tarvo::GetList<int>("coins").empty());
    EXPECT_EQ(Tarvo::CurrentLevel(), 0);
    EXPECT_FALSE(Tarvo::CompleteStage());
    // There is nothing to compare; the call only has to return.
    Tarvo::Save();
}

TEST_F(TarvoTest, RewardAdCallsSuccessInsideTheCallAndNeverFail)
{
    bool success = false;
    bool fail = false;
    Tarvo::ShowRewardAd(
        "shop", [&] { success = true; }, [&] { fail = true; });
    // Checked without a frame in between, so the callback must have run before ShowRewardAd
    // returned.
    EXPECT_TRUE(success);
    EXPECT_FALSE(fail);
    bool finished = false;
    Tarvo::ShowInterstitialAd("stage_end", [&] { finished = true; });
    EXPECT_TRUE(finished);
}

TEST_F(TarvoTest, OfferedRewardAdsAreCountedOnOneOpenEvent)
{
    Tarvo::IncreaseRewardAdOfferedCount();
    Tarvo::IncreaseRewardAdOfferedCount();
    // The two increments gather on one open event, and nothing is delivered until it is closed.
    // The single event then carries a count of 2.
    EXPECT_TRUE(Delivered().GetEvents().empty());
    Gantry::Analytics()->CloseEvent<VQAnalytics::Analytics::RewardAdOfferedSchema>();
    ASSERT_EQ(Delivered().GetEvents().size(), 1u);
    const auto& table = Delivered().GetEvents()[0];
    EXPECT_EQ(table.at("event_info_type"), JsonValue("ad_reward_offered"));
    EXPECT_EQ(table.at("offered_count"), JsonValue(2));
    // The creation time must be held as a 64-bit integer; TryGet gives null for another type.
    EXPECT_NE(table.at("event_info_created").TryGet<std::int64_t>(), nullptr);
}

TEST_F(TarvoTest, RecordNewPlayCountsTheSessionAndTheStoredTotal)
{
    // Starts the stored total at 41 while the session count starts at 0, so the two cannot be
    // confused: two plays lead to 43 and 2.
    Tarvo::SetInt(VQCore::SaveData::BucketUseStats::TOTAL_NUMBER_OF_PLAYS, 41);
    int raised = 0;
    VQCore::Events::CoreEvents::newPlayRecorded.Add(this, [&] {
        ++raised;
        // Listeners see the new total.
        EXPECT_EQ(Tarvo::GetInt(VQCore::SaveData::BucketUseStats::TOTAL_NUMBER_OF_PLAYS), 41 + raised);
    });
    Tarvo::RecordNewPlay();
    Tarvo::RecordNewPlay();
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Gantry::Core()->GetUseStatsManager()->GetSessionPlayCount(), 2);
    EXPECT_EQ(Tarvo::GetInt(VQCore::SaveData::BucketUseStats::TOTAL_NUMBER_OF_PLAYS), 43);
}

TEST_F(TarvoTest, AirplaneModeFollowsReachability)
{
    EXPECT_FALSE(Tarvo::IsInAirplaneMode());
    Gantry::Core()->GetNetworkSettingsManager()->SetReachability(
        VQCore::NetworkSettingsManager::Reachability::NOT_REACHABLE);
    EXPECT_TRUE(Tarvo::IsInAirplaneMode());
    // Being offline does not by itself stop play.
    EXPECT_TRUE(Tarvo::CheckCanPlay());
}

TEST_F(TarvoTest, IDFAPromptCallsBackAtOnce)
{
    bool called = false;
    Gantry::Core()->TryShowIDFAUsingTimeBomb([&] { called = true; });
    EXPECT_TRUE(called);
    // An empty callback is allowed and must not be called.
    Gantry::Core()->TryShowIDFAUsingTimeBomb({});
}

// A format string, its arguments, the expected text and whether a problem should be logged.
struct FormatCase
{
    const char* key;
    std::vector<Tarvo::FormatArgument> arguments;
    const char* expected;
    bool logs;
};

class LocalisedTextTest : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(LocalisedTextTest, FormatsOrReturnsTheKey)
{
    const FormatCase& c = GetParam();
    engine::LogCapture log;
    EXPECT_EQ(Tarvo::GetLocalisedText(c.key, c.arguments), c.expected);
    // A failed format logs a message that names the function; a good one must leave no such
    // message.
    EXPECT_EQ(log.Contains("GetLocalisedText"), c.logs);
}

// The formats follow the .NET composite style. A number after a comma is a width: 4 pads on the
// left and -4 on the right. Text after a colon is the format: F2 gives two decimals, D3 pads with
// zeros to three digits and N0 groups thousands. Doubled braces stand for one literal brace.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalisedTextTest,
    ::testing::Values(
        FormatCase{"Level {0}", {12}, "Level 12", false},
        FormatCase{"{1} of {0}", {3, std::string("two")}, "two of 3", false},
        FormatCase{"{0:F2} coins", {2.5f}, "2.50 coins", false},
        FormatCase{"{0:N0}", {1234567}, "1,234,567", false}, FormatCase{"{0:D3}", {7}, "007", false},
        FormatCase{"[{0,4}]", {5}, "[   5]", false}, FormatCase{"[{0,-4}]", {5}, "[5   ]", false},
        FormatCase{"{{literal}} {0}", {true}, "{literal} True", false},
        FormatCase{"x {0} y", {0.1f}, "x 0.1 y", false}, FormatCase{"no items", {}, "no items", false},
        // Malformed braces and missing arguments give the key back.
        FormatCase{"Level {0", {1}, "Level {0", true}, FormatCase{"Level 0}", {1}, "Level 0}", true},
        FormatCase{"{a}", {1}, "{a}", true}, FormatCase{"{}", {1}, "{}", true},
        FormatCase{"{1}", {1}, "{1}", true}, FormatCase{"{0}", {}, "{0}", true},
        FormatCase{"{0:Q}", {1}, "{0:Q}", true}, FormatCase{"{0,x}", {1}, "{0,x}", true}));

TEST(LocalisedText, WithoutArgumentsIsTheKey)
{
    // With no arguments even an unclosed brace does no harm: the key comes back as it is.
    EXPECT_EQ(Tarvo::GetLocalisedText("{not a format"), "{not a format");
}

TEST_F(TarvoTest, RandomOneShotWithNoClipsDoesNothing)
{
    const VQAudio::AudioManager& audio = Gantry::Audio()->GetAudioManager();
    // With an empty list there is no index to draw, so no request may be made with or without a
    // volume range.
    Tarvo::PlayRandomOneShotSFX({});
    Tarvo::PlayRandomOneShotSFX({}, 0.5f, 1.0f);
    EXPECT_TRUE(audio.GetRequests().empty());
}

TEST_F(TarvoTest, RandomOneShotDrawsAClipVolumeAndPitchInRange)
{
    const VQAudio::AudioManager& audio = Gantry::Audio()->GetAudioManager();
    std::vector<VQAudio::AudioClipReference> clips(3);
    for (size_t i = 0; i < clips.size(); ++i)
    {
        // The volume of the clip reference is apart from the volume of the request, so it can
        // serve as a label while the drawn volume is checked on its own.
        clips[i].volume = static_cast<float>(i); // tells the clips apart
    }
    std::set<float> seen;
    // Sixty even draws from three clips miss one of them with a chance of about 1 in 10 billion,
    // so the check on the seen set is steady.
    for (int i = 0; i < 60; ++i)
    {
        Tarvo::PlayRandomOneShotSFX(clips, 0.25f, 0.75f, 4, 0.9f, 1.1f);
        const VQAudio::AudioManager::Request& request = audio.GetRequests().back();
        seen.insert(request.clip.volume);
        EXPECT_TRUE(request.oneShot);
        EXPECT_EQ(request.channel, 4);
        EXPECT_GE(request.volume, 0.25f);
        EXPECT_LE(request.volume, 0.75f);
        EXPECT_GE(request.pitch, 0.9f);
        EXPECT_LE(request.pitch, 1.1f);
    }
    // Every clip, index 0 to 2, is drawn; none beyond.
    EXPECT_EQ(seen, (std::set<float>{0.0f, 1.0f, 2.0f}));

    // With the clips alone the request gets full volume and channel 2.
    Tarvo::PlayRandomOneShotSFX(clips);
    EXPECT_EQ(audio.GetRequests().back().volume, 1.0f);
    EXPECT_EQ(audio.GetRequests().back().channel, 2);
}
