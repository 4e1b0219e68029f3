#pragma once

#include "engine/routines/RoutineScheduler.h"
#include "services/audio/AudioClipReference.h"
#include "services/facade/Gantry.h"
#include "services/facade/GantryCoreAccess.h"
#include "services/haptics/HapticsManager.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The static facade through which game code reaches the platform services: persistent values,
// timed calls, sound, haptics, ads, analytics and stage progress. It holds no state; every call
// forwards to an accessor of Gantry. Usable from the first frame of the first game scene on
// (the start-up component has loaded the store by then).
//
// Store operations take a registered bare key, a value or default, and an optional sub-key that
// is appended to the key: Tarvo::SetInt("upgrade_manager_upgrade", 3, id) stores under
// "upgrade_manager_upgrade" followed by id. Without a store, reads give the default.
class Tarvo
{
public:
    using Action = std::function<void()>;
    // One argument of GetLocalisedText's composite formatting.
    using FormatArgument = std::variant<int, std::int64_t, float, double, bool, std::string>;

    Tarvo() = delete;

    static int GetInt(std::string_view bucketKey, int defaultValue = 0, std::string_view subKey = {});
    static void SetInt(std::string_view bucketKey, int value, std::string_view subKey = {});
    // Reads (with the default), adds increment, writes the sum back and returns it.
    static int IncrementAndSetInt(std::string_view bucketKey, int defaultValue = 0,
                                  std::string_view subKey = {}, int increment = 1);
    static float GetFloat(std::string_view bucketKey, float defaultValue = 0.0f,
                          std::string_view subKey = {});
    static void SetFloat(std::string_view bucketKey, float value, std::string_view subKey = {});
    static bool GetBool(std::string_view bucketKey, bool defaultValue = false, std::string_view subKey = {});
    static void SetBool(std::string_view bucketKey, bool value, std::string_view subKey = {});
    static std::int64_t GetLong(std::string_view bucketKey, std::int64_t defaultValue = 0,
                                std::string_view subKey = {});
    static void SetLong(std::string_view bucketKey, std::int64_t value, std::string_view subKey = {});
    static std::string GetString(std::string_view bucketKey, std::string_view defaultValue = {},
                                 std::string_view subKey = {});
    static void SetString(std::string_view bucketKey, std::string_view value, std::string_view subKey = {});
    // A new list, empty when nothing is stored.
    template <class T> static std::vector<T> GetList(std::string_view bucketKey, std::string_view subKey = {})
    {
        Gantry::CoreAccess* core = Gantry::Core();
        return core != nullptr ? core->GetList<T>(bucketKey, subKey) : std::vector<T>{};
    }
    template <class T>
    static void SetList(std::string_view bucketKey, const std::vector<T>& value, std::string_view subKey = {})
    {
        if (Gantry::CoreAccess* core = Gantry::Core())
        {
            core->SetList(bucketKey, value, subKey);
        }
    }
    // A new dictionary, empty when nothing is stored.
    template <class K, class V>
    static std::map<K, V> GetDictionary(std::string_view bucketKey, std::string_view subKey = {})
    {
        Gantry::CoreAccess* core = Gantry::Core();
        return core != nullptr ? core->GetDictionary<K, V>(bucketKey, subKey) : std::map<K, V>{};
    }
    template <class K, class V>
    static void SetDictionary(std::string_view bucketKey, const std::map<K, V>& value,
                              std::string_view subKey = {})
    {
        if (Gantry::CoreAccess* core = Gantry::Core())
        {
            core->SetDictionary(bucketKey, value, subKey);
        }
    }
    // Writes every changed bucket and commits the preference storage.
    static void Save();

    // Timed calls on the timed-routine host, in scaled game time (slow motion stretches them).
    // Stop one through its handle: engine::World::Current().routines().Stop(handle). Without a
    // world the handle is empty and nothing runs.
    static engine::RoutineHandle Invoke(Action action, float delay);
    // First call after delay, then one every repeatRate. repetitions N >= 1 gives N calls; 0 or
    // below repeats until stopped or the host goes away.
    static engine::RoutineHandle InvokeRepeating(Action action, float delay, float repeatRate,
                                                 int repetitions = -1);

    static void PlaySFX(const VQAudio::AudioClipReference& clipRef, std::uint64_t delay = 0,
                        bool force = true, bool looping = false, const Action& callback = {}, int channel = 2,
                        float pitch = 1.0f);
    static void PlayMusic(const VQAudio::AudioClipReference& clipRef, std::uint64_t delay = 0,
                          bool force = true, bool looping = false, const Action& callback = {},
                          int channel = 1, float pitch = 1.0f);
    static void PlayOneShotSFX(const VQAudio::AudioClipReference& clip, float volume = 1.0f, int channel = 2,
                               float pitch = 1.0f);
    // One clip drawn uniformly from clips; nothing when clips is empty.
    static void PlayRandomOneShotSFX(const std::vector<VQAudio::AudioClipReference>& clips,
                                     float volume = 1.0f, int channel = 2, float pitch = 1.0f);
    // Draws, in this order, the clip, a volume in [volumeMin, volumeMax] and a pitch in
    // [pitchMin, pitchMax]; nothing when clips is empty. Both volume bounds are needed to pick
    // this form.
    static void PlayRandomOneShotSFX(const std::vector<VQAudio::AudioClipReference>& clips, float volumeMin,
                                     float volumeMax, int channel = 2, float pitchMin = 0.5f,
                                     float pitchMax = 1.0f);
    static void StopSFX(int channel = 2);
    static void SetChannelVolume(int channel, float volume);
    static void SetChannelVolumeInTime(int channel, float volume, float time);

    static void TriggerHaptics(VQHaptics::Haptics::HapticsManager::HapticType type);
    static void TriggerHapticsBurst(int hapticBurstAmount = 15, float timeBetweenHapticsBurst = 0.1f,
                                    VQHaptics::Haptics::HapticsManager::HapticType hapticType =
                                        VQHaptics::Haptics::HapticsManager::HapticType::MEDIUM,
                                    bool useRealTime = false, const Action& onComplete = {});

    // Calls success inside the call when given; fail is never called.
    static void ShowRewardAd(const std::string& location, const Action& success, const Action& fail = {});
    // Calls finished inside the call when given.
    static void ShowInterstitialAd(const std::string& location, const Action& finished = {});
    static void EnableBannerAds(bool enabled);
    static void ShowRateUs() {}
    // Adds 1 to the offered count of the open "ad_reward_offered" analytics event.
    static void IncreaseRewardAdOfferedCount();

    static void StartStage(int stageNumber = -1);
    static void FailStage(int score = -1, int stageNumber = -1);
    // true when this completion finished the level.
    static bool CompleteStage(int levelSize = 1, int score = -1, int stageNumber = -1);
    static int CurrentLevel();
    static int CurrentStage();

    // Play is always allowed.
    static bool CheckCanPlay(const Action& closeCallback = {}) { return true; }
    static bool IsInAirplaneMode();
    static std::string GetLocalisedText(std::string_view key) { return std::string(key); }
    // Composite formatting with key as the format text: "{0}", "{1,-5}", "{0:F2}", "{{" and "}}".
    // Malformed braces, an argument index past the arguments or an unknown format give the key
    // unchanged and one log line.
    static std::string GetLocalisedText(std::string_view key, const std::vector<FormatArgument>& formatting);
    // Adds 1 to the session's and the stored total plays, then raises newPlayRecorded.
    static void RecordNewPlay();
    static void ShowPopUpInfo(const Action& closedCallback, const std::string& overrideBodyText = {});
};
